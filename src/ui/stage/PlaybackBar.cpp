#include "ui/stage/PlaybackBar.h"

#include "run/NumberText.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LayoutKit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <cmath>

namespace velquor::ui {

namespace {

struct Tempo {
    int factor;
    const char* text;
};

// Real time first: the tempo at start.
constexpr std::array<Tempo, 4> Tempi{{
    {1, QT_TRANSLATE_NOOP("velquor::ui::PlaybackBar", "Echtzeit 1 : 1")},
    {2, QT_TRANSLATE_NOOP("velquor::ui::PlaybackBar", "Zeitlupe 1 : 2")},
    {5, QT_TRANSLATE_NOOP("velquor::ui::PlaybackBar", "Zeitlupe 1 : 5")},
    {10, QT_TRANSLATE_NOOP("velquor::ui::PlaybackBar", "Zeitlupe 1 : 10")},
}};

const char* const KeyProperty = "velquorKey";

const QColor BarColour{0x55, 0x55, 0x55};
// Low enough that the layout (729 px high) and the bar fit a full screen of 768.
constexpr int BarHeight = 29;
// The bar's contents line up with the layout's left edge.
constexpr int LeftMargin = 16;

} // namespace

// Written as the result fields are, so that at the landing of a single run the clock and
// the flight time read the same.
QString ClockText(double seconds, const QString& decimalSeparator) {
    return QStringLiteral("t = ") + run::ResultText(seconds, decimalSeparator) +
           QStringLiteral(" s");
}

PlaybackBar::PlaybackBar(run::CurrentSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    setObjectName(QStringLiteral("playbackBar"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BarColour);
    setPalette(palette);
    setFixedHeight(BarHeight);
    setAccessibleName(tr("Wiedergabe"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(LeftMargin, 3, LeftMargin, 3);
    row->setSpacing(12);

    const auto button = [this, row](const char* name, const char* text, const char* key,
                                    const char* tip) {
        auto* b = Named(new QPushButton(tr(text), this), QString::fromLatin1(name));
        b->setFont(LayoutFont(11));
        b->setProperty(KeyProperty, tr(key));
        b->setToolTip(tr(tip).arg(tr(key)));
        b->setEnabled(false);
        row->addWidget(b);
        return b;
    };
    pause_ = button("pause", QT_TR_NOOP("Pause"), QT_TR_NOOP("P"),
                    QT_TR_NOOP("Den Sprung anhalten und fortsetzen (Taste %1)"));
    singleStep_ = button("singleStep", QT_TR_NOOP("Einzelschritt"), QT_TR_NOOP("E"),
                         QT_TR_NOOP("Angehalten: einen Schritt weiter (Taste %1)"));
    replay_ = button("replay", QT_TR_NOOP("Wiederholen"), QT_TR_NOOP("W"),
                     QT_TR_NOOP("Den letzten Sprung noch einmal zeigen (Taste %1)"));

    clock_ = Named(new QLabel(this), QStringLiteral("simulatedTime"));
    clock_->setFont(LayoutFont(12));
    SetTextColour(clock_, White);
    clock_->setMinimumWidth(clock_->fontMetrics().horizontalAdvance(ClockText(88.88, ",")) + 8);
    // No name of its own: a screen reader reads the time itself.
    clock_->setAccessibleDescription(tr("Simulierte Zeit des Sprungs"));
    row->addWidget(clock_);

    auto* label = Named(new QLabel(tr("Tempo"), this), QStringLiteral("tempoCaption"));
    label->setFont(LayoutFont(11));
    SetTextColour(label, White);
    row->addWidget(label);

    tempo_ = Named(new QComboBox(this), QStringLiteral("tempo"));
    tempo_->setFont(LayoutFont(11));
    for (const Tempo& t : Tempi)
        tempo_->addItem(tr(t.text), t.factor);
    tempo_->setAccessibleName(tr("Tempo"));
    tempo_->view()->setAccessibleName(tr("Tempo")); // the list it drops down
    tempo_->setAccessibleDescription(tr("Wie langsam ein Sprung mit „Echtzeit“ abläuft"));
    label->setBuddy(tempo_);
    ShowTempo(settings_.tempo());
    connect(tempo_, &QComboBox::currentIndexChanged, this,
            [this] { settings_.SetTempo(tempo_->currentData().toInt()); });
    connect(tempo_, &QComboBox::activated, this, &PlaybackBar::ChooseTempo);
    connect(&settings_, &run::CurrentSettings::tempoChanged, this, &PlaybackBar::ShowTempo);
    row->addWidget(tempo_);

    const auto box = [this, row](const char* name, const char* text, const char* tip) {
        auto* b = Named(new QCheckBox(tr(text), this), QString::fromLatin1(name));
        b->setFont(LayoutFont(11));
        // The caption in white on the bar; the tick keeps its dark colour on the white box.
        QPalette colours = b->palette();
        colours.setColor(QPalette::WindowText, White);
        b->setPalette(colours);
        b->setToolTip(tr(tip));
        b->setAccessibleDescription(tr(tip));
        row->addWidget(b);
        return b;
    };
    heightScale_ = box("heightScale", QT_TR_NOOP("Höhenskala"),
                       QT_TR_NOOP("Eine Skala in Metern am linken Rand des Bildes und unter "
                                  "jeder Spalte die Bodenlinie"));
    trail_ = box("trail", QT_TR_NOOP("Spur"),
                 QT_TR_NOOP("Alle 0,1 s Simulationszeit eine blasse Marke neben jedem Springer "
                            "in der Luft, auf seiner Höhe; gelöscht beim nächsten Start"));
    row->addStretch(1);
}

void PlaybackBar::ShowPlayback(run::Playback state) {
    using run::Playback;
    const bool paused = state == Playback::Paused;
    pause_->setText(paused ? tr("Weiter") : tr("Pause"));
    pause_->setEnabled(state == Playback::Pausable || paused);
    singleStep_->setEnabled(paused);
    replay_->setEnabled(state == Playback::Replayable);
    // Said to a screen reader with the bar: what the jump is doing now.
    flying_ = state == Playback::Pausable || state == Playback::Running;
    setAccessibleDescription(paused    ? tr("Sprung angehalten")
                             : flying_ ? tr("Sprung läuft")
                                       : QString());
    // Paused or ended, the clock reads the run's time exactly.
    ShowClockText();
}

QKeySequence PlaybackBar::KeyOf(const QPushButton* button) {
    return QKeySequence(button->property(KeyProperty).toString());
}

void PlaybackBar::ShowTempo(int factor) {
    tempo_->setCurrentIndex(tempo_->findData(factor));
}

// Slow motion is a pace: choosing it ticks "Echtzeit", or it would change nothing.
void PlaybackBar::ChooseTempo() {
    if (settings_.tempo() > 1)
        settings_.SetRealTime(true);
}

namespace {

// The hundredths a time rounds to, where the product in doubles already says so: not on
// a half, where only the exact rounding of ClockText can tell.
std::optional<long long> PlainHundredths(double seconds) {
    const double hundredths = seconds * 100;
    if (!(hundredths >= 0 && hundredths < 1e6))
        return std::nullopt;
    const double nearest = std::round(hundredths);
    if (std::abs(std::abs(hundredths - nearest) - 0.5) < 1e-6)
        return std::nullopt;
    return static_cast<long long>(nearest);
}

// ClockText for a time known to round to `hundredths`.
QString ClockTextOf(long long hundredths, const QString& decimalSeparator) {
    return QStringLiteral("t = ") + run::HundredthsText(hundredths, decimalSeparator) +
           QStringLiteral(" s");
}

} // namespace

// A run calls this at every step, and both the exact rounding of ClockText and a repaint
// of the clock cost more than a step: a time that plainly shows the same hundredths as
// before is not formatted again, and while the jumpers fly the clock is repainted at most
// every ClockIntervalMs. (No timer: an active one costs every event processing a step.)
void PlaybackBar::ShowSimulatedTime(std::optional<double> seconds,
                                    const QString& decimalSeparator) {
    const std::optional<long long> hundredths = seconds ? PlainHundredths(*seconds) : std::nullopt;
    if (hundredths && hundredths == formattedHundredths_ && decimalSeparator == formattedSeparator_)
        return;
    formattedHundredths_ = hundredths;
    formattedSeparator_ = decimalSeparator;
    pendingText_ = !seconds     ? QString()
                   : hundredths ? ClockTextOf(*hundredths, decimalSeparator)
                                : ClockText(*seconds, decimalSeparator);
    // Later in the flight a time comes that shows it; pausing or ending shows it at once.
    if (flying_ && clockShownAt_.isValid() && clockShownAt_.elapsed() < ClockIntervalMs)
        return;
    ShowClockText();
}

void PlaybackBar::ShowClockText() {
    clockShownAt_.start();
    if (pendingText_ == clock_->text())
        return;
    clock_->setText(pendingText_);
}

} // namespace velquor::ui
