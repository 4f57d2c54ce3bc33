/*
 * Builds the HTML page that explains the five jumps for the current slider positions.
 * ExplanationNumbersAt first computes every number the page needs: each simulator's stepped jump
 * compared with the exact Moon jump at the same take-off speed, the model's constants, and the
 * same jumps at the sliders' extreme or halved settings. Page then turns those numbers into
 * sections, using Format for locale-aware numbers with units and small helpers for formulas that
 * never break across lines. Its links carry a "studie" URL built by StudyUrl, which StudyLinkOf
 * parses back into a simulator and a setting.
 */
#include "ui/explanation/Explanation.h"

#include "physics/Constants.h"
#include "run/MoonShare.h"
#include "run/NumberText.h"
#include "ui/kit/Chart.h"
#include "ui/kit/ColumnTable.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velquor::ui {

using physics::SimulatorKind;
using run::StudiedSetting;
using Extended = long double;

// U+2060: no line break on either side, and nothing to see.
constexpr char16_t WordJoiner = 0x2060;

// ---- Numbers -----------------------------------------------------------------------------

namespace {

// Runs the stepped jump of one simulator to its landing. MoonShareOf then expresses its flight
// time and height as percentages of the exact Moon jump at the same take-off speed. Those shares
// are optional and may be absent.
ComparedJump Compare(SimulatorKind kind, const physics::Settings& settings) {
    ComparedJump compared;
    compared.settings = settings;
    compared.jump = physics::JumpToLanding(kind, settings);
    const run::MoonShare moon =
        run::MoonShareOf(settings.takeOffSpeed, compared.jump.flightTime, compared.jump.height);
    compared.timePercent = moon.timePercent;
    compared.heightPercent = moon.heightPercent;
    return compared;
}

int DivisorOf(double acceleration) {
    // Accelerations count upwards as positive, so a braking acceleration is negated before
    // dividing. Example: an acceleration of −g/6 gives 6. The division is done in long double and
    // rounded to the nearest integer.
    return static_cast<int>(std::lround(physics::Gravity / -Extended{acceleration}));
}

double Degrees(Extended radians) {
    return static_cast<double>(radians * 180 / std::numbers::pi_v<Extended>);
}

void ComputeModelConstants(ExplanationNumbers& n) {
    n.gravity = static_cast<double>(physics::Gravity);
    n.mass = static_cast<double>(physics::AstronautMass);
    n.moonDivisor = DivisorOf(physics::MoonAcceleration);
    n.counterweightDivisor = DivisorOf(physics::CounterweightAcceleration);
    // The share of the astronaut's weight that SpringCarriedForce makes up, as a fraction of m·g.
    const Extended carried =
        physics::SpringCarriedForce / (physics::AstronautMass * physics::Gravity);
    // The same share counted in units of one over the Moon's divisor. Example: a share of 0.8333
    // with a divisor of 6 rounds to 5.
    n.carriedSixths = static_cast<int>(std::lround(carried * n.moonDivisor));
    // A counterweight of this mass carries the same share of his weight while he stands.
    n.counterweightMass = static_cast<double>(carried * physics::AstronautMass);
    // (m − M)·g/(m + M) = g/d gives M = m·(d − 1)/(d + 1).
    const int d = n.moonDivisor;
    // n.mass is a double, so n.mass · (d − 1) is computed before the division and nothing is cut
    // off by integer division. With d = 6 this gives M = m·5/7.
    n.counterweightMassForMoon = n.mass * (d - 1) / (d + 1);
    // What is left of his weight on the ground with that counterweight, (m − M)/m = 2/(d + 1).
    // With d = 6 this is 2/7.
    n.standingShareForMoon = (n.mass - n.counterweightMassForMoon) / n.mass;
}

void ComputeMoon(ExplanationNumbers& n) {
    const physics::Settings& s = n.settings;
    // Reads n.moonHeight and the stepped Moon jump, so it needs both to be filled in before it
    // runs.
    n.moonHeightShortfall = n.moonHeight - n.jump(SimulatorKind::Moon).jump.height;
    // The estimate of that shortfall shown on the page. Example: v₀ = 2 m/s and Δt = 0.001 s give
    // 1 mm.
    n.halfStepRise = s.takeOffSpeed * s.timeStep / 2;
    physics::Settings finest = s;
    // The same Moon jump at the time step of the speed slider's minimum position, so the page can
    // say how close the smallest step comes.
    finest.timeStep = physics::timeStepFor(physics::SimulationSpeedScale.minimum);
    n.moonAtFinestStep = Compare(SimulatorKind::Moon, finest);
}

void ComputeSpring(ExplanationNumbers& n) {
    const physics::Settings& s = n.settings;
    n.preStretch = physics::PreStretchFor(s.springConstant);
    // m·g/k, the stretch at which the spring carries his whole weight.
    n.fullWeightStretch =
        static_cast<double>(physics::AstronautMass * physics::Gravity / s.springConstant);
    // At take-off the spring's deflection is the negative pre-stretch.
    n.springTakeOffAcceleration = physics::SpringAccelerationAt(s.springConstant, -n.preStretch);
    n.springPeakAcceleration = physics::SpringAccelerationAt(
        s.springConstant, n.jump(SimulatorKind::Spring).jump.state.Peak);
    physics::Settings softest = s;
    // The spring constant at the slider's minimum position, with its own jump and pre-stretch for
    // the page's comparison.
    softest.springConstant = physics::springConstantFor(physics::SpringConstantScale.minimum);
    n.softestSpring = Compare(SimulatorKind::Spring, softest);
    n.softestPreStretch = physics::PreStretchFor(softest.springConstant);
}

void ComputeRope(ExplanationNumbers& n) {
    const physics::Settings& s = n.settings;
    const Extended floor = physics::RopeFloorFor(s.ropeLength);
    n.ropeFloor = static_cast<double>(floor);
    n.ropeRestAngle = Degrees(physics::RopeRestAngle);
    const double peak = n.jump(SimulatorKind::Rope).jump.state.Peak;
    // The arc length over the rope length is the angle in radians, converted here to degrees.
    n.ropePeakAngle = Degrees(Extended{peak} / s.ropeLength);
    // At the wall the arc starts at the rope's floor, so this is the take-off acceleration.
    n.ropeTakeOffAcceleration = physics::RopeAccelerationAt(s.ropeLength, floor);
    n.ropePeakAcceleration = physics::RopeAccelerationAt(s.ropeLength, peak);
    physics::Settings longest = s, shortest = s;
    // The scale's minimum position is taken as the longest rope and its maximum as the shortest.
    longest.ropeLength = physics::ropeLengthFor(physics::RopeLengthScale.minimum);
    shortest.ropeLength = physics::ropeLengthFor(physics::RopeLengthScale.maximum);
    n.longestRope = Compare(SimulatorKind::Rope, longest);
    n.shortestRope = Compare(SimulatorKind::Rope, shortest);
}

// Half the take-off speed, on the slider's own positions.
void ComputeSlower(ExplanationNumbers& n) {
    // Integer halving of the slider position: position 5 gives 2. Position 1 gives 0, and then
    // slowerSpring and slowerRope stay empty, so the page leaves their sentences out.
    const int slowerPosition = n.positions.takeOffSpeed / 2;
    if (slowerPosition < 1)
        return;
    physics::Settings slower = n.settings;
    slower.takeOffSpeed = physics::takeOffSpeedFor(slowerPosition);
    n.slowerSpring = Compare(SimulatorKind::Spring, slower);
    n.slowerRope = Compare(SimulatorKind::Rope, slower);
}

} // namespace

ExplanationNumbers ExplanationNumbersAt(const physics::SliderPositions& positions) {
    ExplanationNumbers n;
    n.positions = positions;
    n.settings = physics::SettingsAt(positions);
    // All jumps are computed first, because the Compute steps below read them through n.jump.
    for (SimulatorKind kind : physics::AllKinds)
        n.jumps[physics::indexOf(kind)] = Compare(kind, n.settings);
    // Only the exact Moon values are taken from this call. The shares for zero time and height are
    // not used.
    const run::MoonShare moon = run::MoonShareOf(n.settings.takeOffSpeed, 0, 0);
    n.moonFlightTime = moon.moonFlightTime;
    n.moonHeight = moon.moonHeight;
    ComputeModelConstants(n);
    ComputeMoon(n);
    ComputeSpring(n);
    ComputeRope(n);
    ComputeSlower(n);
    return n;
}

double LandingMargin(SimulatorKind kind) {
    return static_cast<double>(physics::LandingMarginOf(kind));
}

bool EndedInFirstStep(const ComparedJump& jump) {
    // A standing jumper with zero take-off speed is excluded, so only a real jump that landed
    // within one step counts.
    return jump.settings.takeOffSpeed > 0 && jump.jump.steps == 1;
}

Direction SlowerDirection(const ComparedJump& now, const ComparedJump& slower) {
    const auto closer = [](const std::optional<double>& to, const std::optional<double>& from) {
        // The comparison only counts as closer when both shares exist and the slower one is nearer
        // to 100 %.
        return to && from && std::abs(100 - *to) < std::abs(100 - *from);
    };
    // Both flight time and height must move closer. Example: time 80 → 85 % and height 70 → 75 %
    // is closer. Time 80 → 85 % with height 70 → 65 % is not.
    return closer(slower.timePercent, now.timePercent) &&
                   closer(slower.heightPercent, now.heightPercent)
               ? Direction::Closer
               : Direction::NotCloser;
}

// ---- Links -------------------------------------------------------------------------------

namespace {

const QString StudyScheme = QStringLiteral("studie");

struct SettingId {
    StudiedSetting setting;
    const char* id;
};
// The path names of the studied settings. StudyUrl and StudyLinkOf both read this table, so a URL
// parses back into the setting it was built from.
constexpr SettingId SettingIds[] = {{StudiedSetting::TakeOffSpeed, "takeoffspeed"},
                                    {StudiedSetting::SpringConstant, "springconstant"},
                                    {StudiedSetting::RopeLength, "ropelength"}};

} // namespace

QUrl StudyUrl(SimulatorKind kind, StudiedSetting setting) {
    QString id;
    for (const SettingId& s : SettingIds)
        if (s.setting == setting)
            id = QString::fromLatin1(s.id);
    QUrl url;
    url.setScheme(StudyScheme);
    // The path is the column's id and the setting's id joined by a slash, for example "studie:"
    // followed by "<column>/takeoffspeed".
    url.setPath(QString::fromLatin1(ColumnOf(kind).id) + QLatin1Char('/') + id);
    return url;
}

std::optional<StudyLink> StudyLinkOf(const QUrl& url) {
    if (url.scheme() != StudyScheme)
        return std::nullopt;
    // Anything other than exactly two path parts, a different scheme, or an unknown id gives no
    // link.
    const QStringList parts = url.path().split(QLatin1Char('/'));
    if (parts.size() != 2)
        return std::nullopt;
    std::optional<SimulatorKind> kind;
    for (const ColumnEntry& column : Columns)
        if (parts[0] == QLatin1String(column.id))
            kind = column.kind;
    std::optional<StudiedSetting> setting;
    for (const SettingId& s : SettingIds)
        if (parts[1] == QLatin1String(s.id))
            setting = s.setting;
    if (!kind || !setting)
        return std::nullopt;
    return StudyLink{*kind, *setting};
}

QColor TextColourOn(const QColor& background) {
    // WCAG's relative luminance and contrast ratio.
    const auto linear = [](double c) {
        // Turns an sRGB channel from 0 to 1 into linear light.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(background.redF()) +
                             0.7152 * linear(background.greenF()) +
                             0.0722 * linear(background.blueF());
    // Black has luminance 0 and white 1, which gives these two contrast ratios.
    const double againstBlack = (luminance + 0.05) / 0.05;
    const double againstWhite = 1.05 / (luminance + 0.05);
    // Example: mid-grey at 0.5 per channel has a luminance of about 0.214. That is 5.28 against
    // black and 3.98 against white, so the text is black. A tie also goes to black.
    return againstBlack >= againstWhite ? QColor(Qt::black) : QColor(Qt::white);
}

// ---- The page ----------------------------------------------------------------------------

namespace {

// Joins a slash to what follows it: Qt breaks a line after a slash, even inside <nobr>
// ("g/" at the end of one line, "6" at the start of the next). Tags are left alone.
QString JoinSlashes(QString text) {
    // Matches a slash not preceded by "<", so closing tags such as "</i>" keep their slash as it
    // is.
    static const QRegularExpression slash(QStringLiteral("(?<!<)/"));
    // Appends the invisible word joiner after each matched slash, so no line may end right after
    // it.
    return text.replace(slash, QStringLiteral("/") + QChar(WordJoiner));
}

// Numbers in the locale's format, with a proper minus sign; quantities with their units,
// joined by a no-break space.
class Format {
  public:
    explicit Format(const QLocale& locale) : locale_(locale) {}

    // `decimals` places (run::RoundedText); `trim` drops trailing zeros (run::TrimmedText).
    QString Number(double value, int decimals, bool trim = false) const {
        QString text = trim ? run::TrimmedText(value, decimals, locale_)
                            : run::RoundedText(value, decimals, locale_);
        // Only a leading negative sign is replaced, with U+2212, however many characters the
        // locale uses for it.
        if (text.startsWith(locale_.negativeSign()))
            text.replace(0, locale_.negativeSign().size(), QChar(0x2212));
        return text;
    }
    QString Integer(int value) const { return Number(value, 0); }
    // At least `digits` significant digits and `minDecimals` places: 1,43 and 0,0031.
    QString Significant(double value, int digits, int minDecimals) const {
        // The number of decimals grows for small values, so at least `digits` significant digits
        // show but never fewer than `minDecimals` places.
        return Number(value, run::SignificantDecimals(value, digits, minDecimals));
    }
    QString Quantity(double value, int decimals, const char* unit, bool trim = false) const {
        // Slashes in the unit are joined too, so "m/s²" does not break after its slash.
        return Number(value, decimals, trim) + QStringLiteral("&nbsp;") +
               JoinSlashes(QString::fromUtf8(unit));
    }
    QString Time(double seconds, int decimals = 2) const {
        return Quantity(seconds, decimals, "s");
    }
    QString Length(double metres, int decimals = 2) const {
        return Quantity(metres, decimals, "m");
    }
    // A flight time or height, to two significant digits at least (a slow jump's 0,0031 m).
    QString Result(double value) const { return Significant(value, 2, 2); }
    QString Millimetres(double metres) const {
        // Converted to millimetres with the same significant-digit rule as results.
        return Significant(metres * 1000, 2, 2) + QStringLiteral("&nbsp;mm");
    }
    // Trailing zeros are dropped, so a margin of 1.50 µm reads as 1,5.
    QString Micrometres(double metres) const { return Quantity(metres * 1e6, 2, "µm", true); }
    QString Milliseconds(double seconds) const { return Quantity(seconds * 1000, 2, "ms", true); }
    QString Mass(double kilograms) const { return Quantity(kilograms, 1, "kg", true); }
    QString Acceleration(double value) const { return Quantity(value, 3, "m/s²", true); }
    QString Angle(double degrees) const { return Number(degrees, 2) + QStringLiteral("°"); }
    // A share that could not be computed shows as an en dash.
    QString Percent(const std::optional<double>& share) const {
        if (!share)
            return QStringLiteral("–");
        return Explanation::tr("%1 %")
            .arg(Number(*share, 1))
            .replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    }
    QString Percent(double share) const { return Percent(std::optional<double>(share)); }

  private:
    QLocale locale_;
};

// ---- Formulas: symbols in italics, operators with no-break spaces so that a formula is
// never split over two lines.

QString Sym(const char* name) {
    return QStringLiteral("<i>%1</i>").arg(QString::fromUtf8(name));
}
QString Sub(const QString& base, const QString& index) {
    return base + QStringLiteral("<sub>%1</sub>").arg(index);
}
QString Sq(const QString& base) {
    return base + QStringLiteral("<sup>2</sup>");
}
// A formula that a line never breaks.
QString F(const QString& formula) {
    return QStringLiteral("<nobr>%1</nobr>").arg(JoinSlashes(formula));
}
QString Frac(int numerator, int denominator, const Format& f) {
    // Example: 1 and 6 become "<sup>1</sup>/<sub>6</sub>", kept on one line by F.
    return F(QStringLiteral("<sup>%1</sup>/<sub>%2</sub>")
                 .arg(f.Integer(numerator), f.Integer(denominator)));
}
// Joins the sides of an equation (or of :=, with `sign`).
QString Eq(const QStringList& sides, const QString& sign = QStringLiteral("=")) {
    // Example: {a, "−g", "−9,807 m/s²"} becomes "a = −g = −9,807 m/s²", all in one unbreakable
    // formula.
    return F(sides.join(QStringLiteral("&nbsp;") + sign + QStringLiteral("&nbsp;")));
}
QString Minus() {
    return QString(QChar(0x2212));
}
QString Op(const char* op) {
    // The no-break spaces on both sides keep an operator attached to its operands.
    return QStringLiteral("&nbsp;%1&nbsp;").arg(QString::fromUtf8(op));
}

QString A() {
    return Sym("a");
}
QString G() {
    return Sym("g");
}
QString Mass() {
    return Sym("m");
}
QString K() {
    return Sym("k");
}
QString H() {
    return Sym("h");
}
QString V0() {
    return Sub(Sym("v"), QStringLiteral("0"));
}
QString Dt() {
    return QStringLiteral("Δ") + Sym("t");
}
QString Theta() {
    return Sym("θ");
}
QString KOverM() {
    return QStringLiteral("(%1/%2)").arg(K(), Mass());
}
// T = 2·v₀/a and h = ½·v₀²/a.
QString FlightTimeFormula() {
    return Eq({Sym("T"), QStringLiteral("2·") + V0() + QStringLiteral("/") + A()});
}
QString HeightFormula() {
    return Eq({H(), QStringLiteral("½·") + Sq(V0()) + QStringLiteral("/") + A()});
}

// ---- The page, section by section.

class Page {
    Q_DECLARE_TR_FUNCTIONS(Explanation)

  public:
    // Holds a reference to the numbers, which must outlive the Page. ExplanationHtml keeps both
    // within a single call.
    Page(const ExplanationNumbers& numbers, const QLocale& locale) : n_(numbers), f_(locale) {}

    QString Html() const {
        QString html = QStringLiteral("<html><body>");
        html += Intro();
        // The table of the five jumps only appears when there is a jump to compare.
        if (n_.HasJump())
            html += Overview();
        html += Earth() + Moon() + Spring() + Counterweight() + Rope();
        html += QStringLiteral("</body></html>");
        return html;
    }

  private:
    const ComparedJump& Jump(SimulatorKind kind) const { return n_.jump(kind); }
    const physics::Settings& Settings() const { return n_.settings; }

    // ---- Pieces

    static QString Paragraph(const QString& text) { return QStringLiteral("<p>%1</p>").arg(text); }
    static QString Led(const QString& lead, const QString& text) {
        return Paragraph(QStringLiteral("<b>%1</b> %2").arg(lead, text));
    }
    // The heading band in the simulator's colour in the diagram.
    static QString Heading(SimulatorKind kind) {
        const QColor colour = CurveColour(kind);
        // The band takes the simulator's curve colour from the diagram. Its text is black or
        // white, whichever contrasts more with it.
        return QStringLiteral("<h2 style=\"background-color:%1; color:%2;\">&nbsp;%3</h2>")
            .arg(colour.name(), TextColourOn(colour).name(), SimulatorName(kind).toHtmlEscaped());
    }
    static QString Link(SimulatorKind kind, StudiedSetting setting) {
        QString text;
        switch (setting) {
        case StudiedSetting::TakeOffSpeed:
            // Each text keeps a %1 for the simulator's name, filled in and escaped below after the
            // switch.
            text = tr("Parameterstudie öffnen: %1 bei allen Absprung-Geschwindigkeiten");
            break;
        case StudiedSetting::SpringConstant:
            text = tr("Parameterstudie öffnen: %1 bei allen Federkonstanten");
            break;
        case StudiedSetting::RopeLength:
            text = tr("Parameterstudie öffnen: %1 bei allen Seillängen");
            break;
        }
        // The href carries the study URL that StudyLinkOf turns back into a simulator and a
        // setting.
        return QStringLiteral("<p><a href=\"%1\">%2</a></p>")
            .arg(StudyUrl(kind, setting).toString(), text.arg(SimulatorName(kind)).toHtmlEscaped());
    }

    QString AccelerationEq(const QString& formula, double value) const {
        return Eq({A(), formula, f_.Acceleration(value)});
    }
    QString MoonAccelerationFormula() const {
        // Shown as "−g/d" with the Moon's divisor, so it stays in step with the model's constants.
        return Minus() + G() + QStringLiteral("/") + f_.Integer(n_.moonDivisor);
    }
    QString OneSixth() const { return Frac(1, n_.moonDivisor, f_); }
    QString SpeedSetting() const { return Eq({V0(), Speed(Settings().takeOffSpeed)}); }
    QString Speed(double speed) const { return f_.Quantity(speed, 1, "m/s"); }
    QString MoonTime() const { return f_.Result(n_.moonFlightTime) + QStringLiteral("&nbsp;s"); }
    QString MoonHeight() const { return f_.Result(n_.moonHeight) + QStringLiteral("&nbsp;m"); }
    QString TimeOf(const ComparedJump& j) const {
        return f_.Result(j.jump.flightTime) + QStringLiteral("&nbsp;s");
    }
    QString HeightOf(const ComparedJump& j) const {
        return f_.Result(j.jump.height) + QStringLiteral("&nbsp;m");
    }
    // numerator/denominator in percent: 11/6 is 183,3 %.
    QString ExactShare(int numerator, int denominator) const {
        // The factor 100.0 makes the division floating-point: 11/6 gives 183,3 % instead of an
        // integer quotient.
        return f_.Percent(100.0 * numerator / denominator);
    }

    // "T = 1,43 s (48,7 % des Mondes) und h = 0,97 m (55,2 %)".
    QString ResultSentence(const char* text, const ComparedJump& j) const {
        // The callers mark their text with QT_TRANSLATE_NOOP and it is translated here. Its four
        // placeholders take flight time, time share, height and height share, in that order.
        return tr(text).arg(Eq({Sym("T"), TimeOf(j)}), f_.Percent(j.timePercent),
                            Eq({H(), HeightOf(j)}), f_.Percent(j.heightPercent));
    }
    QString FirstStepNote(SimulatorKind kind) const {
        // Shown when the jump ended within its first step, with the rise and the landing margin in
        // micrometres so that both are visible.
        return Led(
            tr("Achtung."),
            tr("Bei diesen Einstellungen endet der Sprung mit dem ersten Schritt: Darin "
               "steigt er nur %1, weniger als die %2, innerhalb derer das Programm einen "
               "Springer als gelandet zählt. Ein größerer Zeitschritt oder ein "
               "schnellerer Absprung zeigt den Sprung.")
                .arg(f_.Micrometres(Jump(kind).jump.height), f_.Micrometres(LandingMargin(kind))));
    }
    // What half the take-off speed does to the spring's or the rope's share, as computed.
    QString SlowerSentence(SimulatorKind kind, const ComparedJump& slower) const {
        const ComparedJump& now = Jump(kind);
        const QString from = Speed(slower.settings.takeOffSpeed);
        const QString to = Speed(now.settings.takeOffSpeed);
        // When the slower jump already ends in its first step, its shares say nothing, so only the
        // margin is reported.
        if (EndedInFirstStep(slower))
            return tr("Mit %1 statt %2 endete der Sprung bei diesem Zeitschritt schon mit dem "
                      "ersten Schritt: Er stiege darin weniger als die %3, innerhalb derer das "
                      "Programm einen Springer als gelandet zählt.")
                .arg(from, to, f_.Micrometres(LandingMargin(kind)));
        // Both sentences are marked for translation so that both get extracted. tr translates the
        // chosen one below.
        const char* text =
            SlowerDirection(now, slower) == Direction::Closer
                ? QT_TRANSLATE_NOOP("Explanation",
                                    "Auch ein langsamerer Absprung bringt ihn näher, weil er "
                                    "weniger hoch kommt und sich die Beschleunigung weniger "
                                    "ändert: Mit %1 statt %2 wären es %3 statt %4 der Flugzeit "
                                    "und %5 statt %6 der Höhe des Mondes.")
                : QT_TRANSLATE_NOOP("Explanation",
                                    "Ein langsamerer Absprung bringt ihn bei diesem Zeitschritt "
                                    "nicht näher: Mit %1 statt %2 wären es %3 statt %4 der "
                                    "Flugzeit und %5 statt %6 der Höhe des Mondes. Exakt "
                                    "gerechnet käme er näher, doch bei so langsamen Sprüngen "
                                    "wiegt der Fehler der Schrittregel mehr.");
        // Each pair lists the slower jump's share first and the current one second, matching the
        // sentences' "statt".
        return tr(text).arg(from, to, f_.Percent(slower.timePercent), f_.Percent(now.timePercent),
                            f_.Percent(slower.heightPercent), f_.Percent(now.heightPercent));
    }

    // ---- Sections

    QString Intro() const {
        const physics::Settings& s = Settings();
        QString html =
            QStringLiteral("<h1>%1</h1>").arg(tr("Erklärung: fünf Sprünge im Vergleich"));
        html += Paragraph(
            tr("Ein Astronaut (%1) springt senkrecht ab: auf der Erde, auf dem Mond und in drei "
               "Simulatoren, die ihm auf der Erde nur %2 seines Gewichts lassen. Jede Zahl auf "
               "dieser Seite rechnet das Programm für die Einstellungen, die gerade gelten: "
               "Absprung-Geschwindigkeit %3, Zeitschritt %4, Federkonstante %5, Seillänge %6.")
                .arg(Eq({Mass(), f_.Mass(n_.mass)}), OneSixth(), SpeedSetting(),
                     Eq({Dt(), f_.Milliseconds(s.timeStep)}),
                     Eq({K(), f_.Quantity(s.springConstant, 0, "N/m")}),
                     Eq({Sym("L"), f_.Length(s.ropeLength, 0)})));
        html += Paragraph(
            tr("Flugzeit und Sprunghöhe sind die eines Einzelstarts, Schritt für Schritt "
               "gerechnet wie in der Animation: in jedem Schritt erst die Beschleunigung %1, "
               "dann die Geschwindigkeit %2, dann die Höhe %3. Beschleunigungen zählen nach "
               "oben positiv.")
                .arg(A(),
                     Eq({Sym("v"), Sym("v") + Op("+") + A() + QStringLiteral("·") + Dt()},
                        QStringLiteral(":=")),
                     Eq({Sym("x"), Sym("x") + Op("+") + Sym("v") + QStringLiteral("·") + Dt()},
                        QStringLiteral(":="))));
        // With no jump the page stops its introduction here, before the comparison paragraph that
        // quotes the exact Moon values.
        if (!n_.HasJump()) {
            html += Paragraph(tr("Mit der Absprung-Geschwindigkeit %1 springt niemand ab: Es "
                                 "gibt keine Flugzeit und keine Sprunghöhe zu vergleichen. Die "
                                 "Zahlen der Sprünge erscheinen hier, sobald die "
                                 "Absprung-Geschwindigkeit größer ist.")
                                  .arg(SpeedSetting()));
            return html;
        }
        html += Paragraph(
            tr("Verglichen wird mit dem exakt gerechneten Sprung auf dem Mond. Bremst eine "
               "gleich bleibende Beschleunigung vom Betrag %1 den Springer, so fliegt er %2 "
               "lang und steigt %3 hoch; auf dem Mond (%4) sind das %5 und %6. Die Prozente "
               "auf dieser Seite beziehen sich auf diese beiden Werte.")
                .arg(A(), FlightTimeFormula(), HeightFormula(),
                     Eq({A(), G() + QStringLiteral("/") + f_.Integer(n_.moonDivisor),
                         f_.Acceleration(-physics::MoonAcceleration)}),
                     Eq({Sym("T"), MoonTime()}), Eq({H(), MoonHeight()})));
        return html;
    }

    // The five jumps at a glance, units in the header.
    QString Overview() const {
        QString html = Paragraph(
            QStringLiteral("<b>%1</b>").arg(tr("Die fünf Sprünge bei diesen Einstellungen")));
        // Beside a joint run's fields these numbers differ in the last digit; say why first.
        html += Paragraph(tr("Alle Zahlen dieser Seite sind die von Einzelstarts. Ein gemeinsamer "
                             "Start rechnet mit dem Zeitschritt mal der Zahl der angekreuzten "
                             "Sprünge und zeigt darum unter den Spalten, in der Messreihe und in "
                             "ihrer CSV-Datei etwas andere Werte."));
        // A plain HTML table with collapsed borders, so the page's text browser draws it without
        // style sheets.
        html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" "
                               "border=\"1\" style=\"border-collapse:collapse; "
                               "border-color:#999999;\">");
        const QStringList header{
            tr("Sprung"),          tr("Beschleunigung in m/s²"),   tr("Flugzeit in s"),
            tr("Sprunghöhe in m"), tr("Flugzeit in % des Mondes"), tr("Höhe in % des Mondes")};
        html += QStringLiteral("<tr>");
        for (const QString& cell : header)
            html += QStringLiteral("<th align=\"left\">%1</th>").arg(cell.toHtmlEscaped());
        html += QStringLiteral("</tr>");
        // The name is inserted as given, so callers escape it. The numbers are right-aligned so
        // their decimal places line up.
        const auto row = [](const QString& name, const QStringList& numbers) {
            QString cells = QStringLiteral("<tr><td>%1</td>").arg(name);
            for (const QString& cell : numbers)
                cells += QStringLiteral("<td align=\"right\">%1</td>").arg(cell);
            return cells + QStringLiteral("</tr>");
        };
        const auto share = [this](const std::optional<double>& percent) {
            // A missing share shows as an en dash, the same as in Format::Percent but without the
            // percent sign, which the header carries.
            return percent ? f_.Number(*percent, 1) : QStringLiteral("–");
        };
        // The exact Moon jump is the reference itself, so its two share cells stay empty.
        html += row(tr("Mond, exakt"),
                    {f_.Number(physics::MoonAcceleration, 3, true), f_.Result(n_.moonFlightTime),
                     f_.Result(n_.moonHeight), QString(), QString()});
        for (SimulatorKind kind : physics::AllKinds) {
            const ComparedJump& j = Jump(kind);
            html += row(SimulatorName(kind).toHtmlEscaped(),
                        {AccelerationCell(kind), f_.Result(j.jump.flightTime),
                         f_.Result(j.jump.height), share(j.timePercent), share(j.heightPercent)});
        }
        return html + QStringLiteral("</table>");
    }

    // The acceleration at take-off, and at the peak where it changes on the way.
    QString AccelerationCell(SimulatorKind kind) const {
        // Three decimals with trailing zeros dropped.
        const auto number = [this](double value) { return f_.Number(value, 3, true); };
        const auto range = [&](double from, double to) {
            // When take-off and peak print the same, the cell shows one number and not a range.
            if (number(from) == number(to))
                return number(from);
            return tr("%1 bis %2").arg(number(from), number(to));
        };
        switch (kind) {
        case SimulatorKind::Earth:
            return number(physics::EarthAcceleration);
        case SimulatorKind::Moon:
            return number(physics::MoonAcceleration);
        case SimulatorKind::Counterweight:
            return number(physics::CounterweightAcceleration);
        case SimulatorKind::Spring:
            // Spring and rope change their acceleration during the jump, so their cells show
            // take-off to peak.
            return range(n_.springTakeOffAcceleration, n_.springPeakAcceleration);
        case SimulatorKind::Rope:
            return range(n_.ropeTakeOffAcceleration, n_.ropePeakAcceleration);
        }
        // Reached only by a kind not listed in the switch, which then gets an empty cell.
        return {};
    }

    // Earth and counterweight: a constant acceleration, its jump a fixed share of the Moon's.
    QString ProgramResults(SimulatorKind kind) const {
        return ResultSentence(QT_TRANSLATE_NOOP("Explanation",
                                                "Das Programm rechnet %1 (%2 des Mondes) und "
                                                "%3 (%4); was davon abweicht, kommt von der "
                                                "Schrittregel (siehe Mond)."),
                              Jump(kind));
    }
    QString HereResults(SimulatorKind kind) const {
        return ResultSentence(QT_TRANSLATE_NOOP("Explanation", "Hier: %1 (%2 des Mondes) und "
                                                               "%3 (%4)."),
                              Jump(kind));
    }

    QString Earth() const {
        QString html = Heading(SimulatorKind::Earth);
        html += Led(tr("Bewegung."),
                    tr("Nur die Schwerkraft wirkt: %1, gleich bleibend vom Absprung bis zur "
                       "Landung. Die Geschwindigkeit nimmt in jeder Sekunde um %2 ab, die Höhe "
                       "folgt einer Parabel.")
                        .arg(AccelerationEq(Minus() + G(), physics::EarthAcceleration),
                             f_.Quantity(n_.gravity, 3, "m/s", true)));
        // The exact share 1/d holds at every take-off speed. The stepped program results are added
        // only when there is a jump.
        QString differs =
            tr("Die Beschleunigung ist %1-mal so groß wie auf dem Mond. Flugzeit %2 und Höhe "
               "%3 sind beide umgekehrt proportional zu %4: Der Sprung dauert %5 so lange und "
               "geht %5 so hoch, bei jeder Absprung-Geschwindigkeit, exakt %6.")
                .arg(f_.Integer(n_.moonDivisor), FlightTimeFormula(), HeightFormula(), A(),
                     OneSixth(), ExactShare(1, n_.moonDivisor));
        if (n_.HasJump())
            differs += QLatin1Char(' ') + ProgramResults(SimulatorKind::Earth);
        html += Led(tr("Anders als auf dem Mond."), differs);
        html += Led(tr("Näher an den Mond?"),
                    tr("Keine Einstellung: Die Erde ist der Sprung, den die Simulatoren "
                       "vermeiden sollen; ihr Anteil bleibt %1 bei jeder "
                       "Absprung-Geschwindigkeit.")
                        .arg(OneSixth()));
        return html + Link(SimulatorKind::Earth, StudiedSetting::TakeOffSpeed);
    }

    // The stepped Moon beside the exact one, with as many places as show them apart.
    QString MoonStepResults() const {
        const ComparedJump& moon = Jump(SimulatorKind::Moon);
        const auto places = [](double value, double difference) {
            return std::max(run::SignificantDecimals(value, 3, 2),
                            run::SignificantDecimals(difference, 2, 2));
        };
        // Enough places to show the exact value to three significant digits and their difference
        // to two, so the stepped and exact heights print visibly apart.
        const int heightPlaces = places(n_.moonHeight, n_.moonHeightShortfall);
        // The flight time gets its own places, from the same rule applied to its own difference.
        const int timePlaces = places(n_.moonFlightTime, n_.moonFlightTime - moon.jump.flightTime);
        return tr("Hier: %1 statt %2, also %3 weniger; die Flugzeit ist %4 statt %5.")
            .arg(f_.Length(moon.jump.height, heightPlaces), f_.Length(n_.moonHeight, heightPlaces),
                 f_.Millimetres(n_.moonHeightShortfall), f_.Time(moon.jump.flightTime, timePlaces),
                 f_.Time(n_.moonFlightTime, timePlaces));
    }

    QString Moon() const {
        QString html = Heading(SimulatorKind::Moon);
        html += Led(tr("Bewegung."),
                    tr("%1, gleich bleibend: Die Geschwindigkeit nimmt gleichmäßig ab, bis er "
                       "im höchsten Punkt steht, und wächst danach ebenso gleichmäßig nach "
                       "unten.")
                        .arg(AccelerationEq(MoonAccelerationFormula(), physics::MoonAcceleration)));
        const QString estimate = V0() + QStringLiteral("·") + Dt() + QStringLiteral("/2");
        QString differs =
            tr("Auch der Mondsprung der Animation weicht ein wenig vom exakten ab, weil die "
               "Schrittregel jeden Schritt mit der Geschwindigkeit an seinem Ende geht: Er "
               "steigt um ungefähr %1 weniger hoch.")
                .arg(n_.HasJump() ? Eq({estimate, f_.Millimetres(n_.halfStepRise)}) : F(estimate));
        if (n_.HasJump())
            differs += QLatin1Char(' ') + MoonStepResults();
        html += Led(tr("Anders als der exakte Mondsprung."), differs);
        // The current step counts as finest when it equals the step the Moon was recomputed with
        // at the slider's minimum.
        const bool finest = Settings().timeStep == n_.moonAtFinestStep.settings.timeStep;
        QString closer;
        if (finest) {
            closer = tr("Der Zeitschritt ist schon der kleinste, den der Schieber "
                        "„Simulationsgeschwindigkeit“ erlaubt.");
        } else {
            closer = tr("Ein kleinerer Zeitschritt (Schieber „Simulationsgeschwindigkeit“).");
            // The remaining shortfall at the finest step is only quoted when there is a jump to
            // measure.
            if (n_.HasJump())
                closer += QLatin1Char(' ') +
                          tr("Beim kleinsten, %1, fehlen an der Höhe nur noch %2.")
                              .arg(f_.Milliseconds(n_.moonAtFinestStep.settings.timeStep),
                                   f_.Millimetres(n_.moonHeight - n_.moonAtFinestStep.jump.height));
        }
        closer += QLatin1Char(' ') + tr("Bei jeder Absprung-Geschwindigkeit gilt: Je kleiner "
                                        "der Zeitschritt, desto kleiner der Fehler der Höhe.");
        html += Led(tr("Näher am exakten Sprung."), closer);
        return html + Link(SimulatorKind::Moon, StudiedSetting::TakeOffSpeed);
    }

    QString Spring() const {
        const SimulatorKind kind = SimulatorKind::Spring;
        const ComparedJump& spring = Jump(kind);
        // A jump that ended in its first step has no meaningful peak or shares. The sentences that
        // quote them are left out and FirstStepNote is shown instead.
        const bool firstStep = EndedInFirstStep(spring);
        QString html = Heading(kind);
        const QString x0 = Sub(Sym("x"), QStringLiteral("0"));
        // The pre-stretch is given both as the formula x₀ = (share)·m·g/k and as its computed
        // length.
        html += Led(tr("Aufbau."),
                    tr("Der Astronaut hängt an einer langen Schraubenfeder. Sie ist so weit "
                       "vorgespannt, dass sie im Stand %1 seines Gewichts trägt: um %2.")
                        .arg(Frac(n_.carriedSixths, n_.moonDivisor, f_),
                             Eq({x0,
                                 Frac(n_.carriedSixths, n_.moonDivisor, f_) + QStringLiteral("·") +
                                     Mass() + QStringLiteral("·") + G() + QStringLiteral("/") + K(),
                                 f_.Length(n_.preStretch)})));
        // The seven placeholders are the force law, the deflection, its take-off value, the
        // take-off acceleration, the height symbol, the acceleration at height h, and the
        // full-weight stretch.
        QString motion =
            tr("Die Kraft der Feder hängt von ihrer Länge ab: %1, mit der Auslenkung %2 der "
               "Feder (beim Absprung %3). Beim Absprung ist %4, genau wie auf dem Mond. Je "
               "höher er steigt, desto kürzer wird die Feder und desto weniger trägt sie: In "
               "der Höhe %5 ist %6. Die Bewegung ist ein Stück einer Schwingung um den Punkt, "
               "an dem die Feder sein ganzes Gewicht trägt (Dehnung %7).")
                .arg(Eq({A(), Minus() + KOverM() + QStringLiteral("·") + Sym("x") + Op("−") + G()}),
                     Sym("x"), Eq({Sym("x"), Minus() + x0}),
                     AccelerationEq(KOverM() + QStringLiteral("·") + x0 + Op("−") + G(),
                                    n_.springTakeOffAcceleration),
                     H(),
                     Eq({A(), MoonAccelerationFormula() + Op("−") + KOverM() + QStringLiteral("·") +
                                  H()}),
                     Eq({Mass() + QStringLiteral("·") + G() + QStringLiteral("/") + K(),
                         f_.Length(n_.fullWeightStretch)}));
        if (n_.HasJump() && !firstStep)
            motion +=
                QLatin1Char(' ') + tr("Im höchsten Punkt (%1) ist %2.")
                                       .arg(Eq({H(), HeightOf(spring)}),
                                            Eq({A(), f_.Acceleration(n_.springPeakAcceleration)}));
        html += Led(tr("Bewegung."), motion);
        QString differs = tr("Über dem Boden bremst ihn mehr als %1, um %2 mehr: Er kommt "
                             "weniger hoch und früher zurück als auf dem Mond.")
                              .arg(F(G() + QStringLiteral("/") + f_.Integer(n_.moonDivisor)),
                                   F(KOverM() + QStringLiteral("·") + H()));
        if (n_.HasJump() && !firstStep)
            differs += QLatin1Char(' ') + HereResults(kind);
        html += Led(tr("Anders als auf dem Mond."), differs);
        if (firstStep)
            html += FirstStepNote(kind);
        QString closer = tr("Eine weichere Feder: Je kleiner %1, desto kleiner der Zusatz %2.")
                             .arg(K(), F(KOverM() + QStringLiteral("·") + H()));
        const ComparedJump& softest = n_.softestSpring;
        // At the softest spring already there is no softer jump to quote, only the pre-stretch it
        // needs.
        if (Settings().springConstant == softest.settings.springConstant) {
            closer += QLatin1Char(' ') + tr("Die Feder ist schon die weichste, die der Schieber "
                                            "erlaubt; dafür ist sie um %1 vorgespannt.")
                                             .arg(f_.Length(n_.softestPreStretch));
        } else if (n_.HasJump() && !firstStep) {
            // The softest spring's results are quoted only when the current jump is a real one to
            // compare with.
            closer += QLatin1Char(' ') +
                      tr("Mit der weichsten, die der Schieber erlaubt (%1), wären es %2 (%3) und "
                         "%4 (%5); dafür muss die Feder aber um %6 vorgespannt sein.")
                          .arg(Eq({K(), f_.Quantity(softest.settings.springConstant, 0, "N/m")}),
                               Eq({Sym("T"), TimeOf(softest)}), f_.Percent(softest.timePercent),
                               Eq({H(), HeightOf(softest)}), f_.Percent(softest.heightPercent),
                               f_.Length(n_.softestPreStretch));
        }
        closer += QLatin1Char(' ') + tr("Bei jeder Stellung der Schieber gilt, außer wo der "
                                        "Sprung schon mit dem ersten Schritt endet: Mit einer "
                                        "weicheren Feder werden Flugzeit und Höhe nie kleiner, "
                                        "und sie bleiben unter denen des Mondes.");
        // The half-speed sentence needs the slower jump, which ComputeSlower leaves empty for
        // slider positions below 2.
        if (n_.slowerSpring && !firstStep)
            closer += QLatin1Char(' ') + SlowerSentence(kind, *n_.slowerSpring);
        html += Led(tr("Näher an den Mond."), closer);
        return html + Link(kind, StudiedSetting::SpringConstant) +
               Link(kind, StudiedSetting::TakeOffSpeed);
    }

    QString Counterweight() const {
        const SimulatorKind kind = SimulatorKind::Counterweight;
        QString html = Heading(kind);
        const QString m = Mass(), M = Sym("M");
        const QString difference = QStringLiteral("(") + m + Op("−") + M + QStringLiteral(")");
        // The standing force on the ground is (m − M)·g in newtons, quoted beside the share of his
        // weight it stands for.
        html += Led(
            tr("Aufbau."),
            tr("Ein Seil läuft über eine Rolle: An einem Ende hängt der Astronaut (%1), "
               "am anderen ein Gegengewicht (%2), %3 seiner Masse. Im Stand drückt er mit "
               "%4 auf den Boden, %5 seines Gewichts.")
                .arg(Eq({m, f_.Mass(n_.mass)}), Eq({M, f_.Mass(n_.counterweightMass)}),
                     Frac(n_.carriedSixths, n_.moonDivisor, f_),
                     Eq({difference + QStringLiteral("·") + G(),
                         f_.Quantity((n_.mass - n_.counterweightMass) * n_.gravity, 1, "N", true)}),
                     OneSixth()));
        // The net force (m − M)·g accelerates both masses, which gives −(m − M)·g/(m + M).
        const QString formula = Minus() + difference + QStringLiteral("·") + G() +
                                QStringLiteral("/(") + m + Op("+") + M + QStringLiteral(")");
        html += Led(
            tr("Bewegung."),
            tr("Im Sprung muss diese Kraft beide Massen bewegen, ihn und das "
               "Gegengewicht: %1, gleich bleibend vom Absprung bis zur Landung.")
                .arg(Eq({A(), formula,
                         Minus() + G() + QStringLiteral("/") + f_.Integer(n_.counterweightDivisor),
                         f_.Acceleration(physics::CounterweightAcceleration)})));
        // The acceleration ratio is d_Moon/d_counterweight, so time and height scale by its
        // inverse d_counterweight/d_Moon exactly.
        QString differs =
            tr("Die Beschleunigung ist nur %1 der des Mondes. Weil Flugzeit %2 und Höhe %3 "
               "beide umgekehrt proportional zu %4 sind, dauert der Sprung %5 so lange und geht "
               "%5 so hoch wie auf dem Mond, bei jeder Absprung-Geschwindigkeit: exakt %6.")
                .arg(Frac(n_.moonDivisor, n_.counterweightDivisor, f_), FlightTimeFormula(),
                     HeightFormula(), A(), Frac(n_.counterweightDivisor, n_.moonDivisor, f_),
                     ExactShare(n_.counterweightDivisor, n_.moonDivisor));
        if (n_.HasJump())
            differs += QLatin1Char(' ') + ProgramResults(kind);
        html += Led(tr("Anders als auf dem Mond."), differs);
        html +=
            Led(tr("Näher an den Mond?"),
                tr("Keine Einstellung: Federkonstante und Seillänge betreffen das "
                   "Gegengewicht nicht, und die Absprung-Geschwindigkeit ändert den Anteil "
                   "nicht. Nur ein leichteres Gegengewicht würde helfen: Mit %1 wäre %2, dann "
                   "drückte er aber im Stand mit %3 seines Gewichts auf den Boden statt mit "
                   "%4. Beides zugleich kann ein Gegengewicht nicht, weil es selbst "
                   "mitbeschleunigt werden muss.")
                    .arg(Eq({M, f_.Mass(n_.counterweightMassForMoon)}),
                         Eq({A(), MoonAccelerationFormula()}),
                         f_.Percent(100 * n_.standingShareForMoon), ExactShare(1, n_.moonDivisor)));
        return html + Link(kind, StudiedSetting::TakeOffSpeed);
    }

    QString Rope() const {
        const SimulatorKind kind = SimulatorKind::Rope;
        const ComparedJump& rope = Jump(kind);
        const bool firstStep = EndedInFirstStep(rope);
        QString html = Heading(kind);
        const QString theta0 = Sub(Theta(), QStringLiteral("0"));
        const QString L = Sym("L"), s = Sym("s");
        // The rest angle θ₀ satisfies sin θ₀ = 1/d, so at the wall he presses with that share of
        // his weight.
        html += Led(tr("Aufbau."),
                    tr("Der Astronaut hängt seitlich an einem langen Seil (%1), dessen oberes Ende "
                       "an einer Wand befestigt ist; die Wand ist sein Boden. Sie hält das Seil "
                       "um den Winkel %2 aus der Senkrechten, mit %3: So drückt er mit %4 seines "
                       "Gewichts gegen die Wand.")
                        .arg(Eq({L, f_.Length(Settings().ropeLength, 0)}),
                             Eq({theta0, f_.Angle(n_.ropeRestAngle)}),
                             Eq({QStringLiteral("sin&nbsp;") + theta0, OneSixth()}), OneSixth()));
        // The arc length s measured from the vertical gives θ = s/L. At the wall, s₀ = L·θ₀ is the
        // rope floor computed earlier.
        QString motion =
            tr("Er springt von der Wand ab und schwingt auf einem Kreisbogen um den "
               "Aufhängepunkt. Längs des Bogens wirkt von der Schwerkraft nur der Teil %1; mit "
               "der Bogenlänge %2, von der Senkrechten aus gezählt, ist %3 und %4. An der Wand "
               "(%5) ist %6, genau wie auf dem Mond.")
                .arg(F(G() + QStringLiteral("·sin&nbsp;") + Theta()), s,
                     Eq({Theta(), s + QStringLiteral("/") + L}),
                     Eq({A(), Minus() + G() + QStringLiteral("·sin(") + s + QStringLiteral("/") +
                                  L + QStringLiteral(")")}),
                     Eq({Sub(s, QStringLiteral("0")), L + QStringLiteral("·") + theta0,
                         f_.Length(n_.ropeFloor)}),
                     Eq({A(), f_.Acceleration(n_.ropeTakeOffAcceleration)}));
        if (n_.HasJump() && !firstStep)
            motion += QLatin1Char(' ') +
                      tr("Im höchsten Punkt, %1 von der Wand entfernt (%2), ist %3.")
                          .arg(HeightOf(rope), Eq({Theta(), f_.Angle(n_.ropePeakAngle)}),
                               Eq({A(), f_.Acceleration(n_.ropePeakAcceleration)}));
        html += Led(tr("Bewegung."), motion);
        QString differs = tr("Je weiter er von der Wand weg schwingt, desto größer wird %1 und "
                             "desto stärker bremst ihn %2: Er kommt weniger weit und früher "
                             "zurück als auf dem Mond. Auf einem langen Seil ändert sich der "
                             "Winkel dabei nur wenig.")
                              .arg(Theta(), F(G() + QStringLiteral("·sin&nbsp;") + Theta()));
        if (n_.HasJump() && !firstStep)
            differs += QLatin1Char(' ') + HereResults(kind);
        html += Led(tr("Anders als auf dem Mond."), differs);
        if (firstStep)
            html += FirstStepNote(kind);
        QString closer = tr("Ein längeres Seil: Derselbe Weg %1 dreht das Seil nur um den Winkel "
                            "%2 weiter, %3 bleibt näher bei %4.")
                             .arg(H(), F(H() + QStringLiteral("/") + L),
                                  F(QStringLiteral("sin&nbsp;") + Theta()), OneSixth());
        // The longest and shortest ropes of the slider are quoted only when the current settings
        // give a real jump.
        if (n_.HasJump() && !firstStep) {
            const ComparedJump &longest = n_.longestRope, &shortest = n_.shortestRope;
            closer += QLatin1Char(' ') +
                      tr("Mit dem längsten Seil, das der Schieber erlaubt (%1), sind es %2 (%3) "
                         "und %4 (%5), mit dem kürzesten (%6) nur %7 (%8) und %9 (%10).")
                          .arg(Eq({L, f_.Length(longest.settings.ropeLength, 0)}),
                               Eq({Sym("T"), TimeOf(longest)}), f_.Percent(longest.timePercent),
                               Eq({H(), HeightOf(longest)}), f_.Percent(longest.heightPercent),
                               Eq({L, f_.Length(shortest.settings.ropeLength, 0)}),
                               Eq({Sym("T"), TimeOf(shortest)}), f_.Percent(shortest.timePercent),
                               Eq({H(), HeightOf(shortest)}), f_.Percent(shortest.heightPercent));
        }
        closer += QLatin1Char(' ') + tr("Bei jeder Stellung der Schieber gilt, außer wo der "
                                        "Sprung schon mit dem ersten Schritt endet: Mit einem "
                                        "längeren Seil werden Flugzeit und Höhe nie kleiner, "
                                        "und sie bleiben unter denen des Mondes.");
        // The same half-speed comparison as for the spring, skipped when there is no slower jump
        // or this one ended in its first step.
        if (n_.slowerRope && !firstStep)
            closer += QLatin1Char(' ') + SlowerSentence(kind, *n_.slowerRope);
        html += Led(tr("Näher an den Mond."), closer);
        // The rope links to two studies, one over rope length and one over take-off speed, in that
        // order.
        return html + Link(kind, StudiedSetting::RopeLength) +
               Link(kind, StudiedSetting::TakeOffSpeed);
    }

    const ExplanationNumbers& n_;
    Format f_;
};

} // namespace

QString ExplanationHtml(const ExplanationNumbers& numbers, const QLocale& locale) {
    // The Page exists only within this call, so its reference to the numbers stays valid.
    return Page(numbers, locale).Html();
}

QString ExplanationHtml(const physics::SliderPositions& positions, const QLocale& locale) {
    // Computes the numbers for the given slider positions and renders them with the overload
    // above.
    return ExplanationHtml(ExplanationNumbersAt(positions), locale);
}

} // namespace velquor::ui
