/*
 * Supplies the window's translated shared texts and its two fonts, and registers substitutes for
 * those font families before it sets the application font.
 */
#include "ui/kit/Layout.h"

#include <QApplication>

namespace velquor::ui {

QString AuthorCredit() {
    return QCoreApplication::translate("Layout", "© 2026 Velquor-Team");
}

QString WindowCaption() {
    // The spaces set the credit apart from the program's name in the title bar.
    return QStringLiteral("Velquor       ") + AuthorCredit();
}

QString RealTimeMissedText() {
    return QCoreApplication::translate("Layout", "Echtzeit nicht erreicht");
}

QString RealTimeMissedAdvice() {
    return QCoreApplication::translate(
        "Layout", "Echtzeit nicht erreicht: Simulationsgeschwindigkeit erhöhen");
}

QFont LayoutFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont InfoButtonFont() {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}

void InstallLayoutFonts() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")});
    // This runs after the substitutions, so the 11-pixel application font already resolves through
    // them.
    QApplication::setFont(LayoutFont(11));
}

} // namespace velquor::ui
