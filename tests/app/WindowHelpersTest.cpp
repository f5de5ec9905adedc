/*
 * Checks that fixed colours in style sheets are adjusted to a dark palette. On a light window,
 * ColourForPalette returns a colour unchanged. On a dark one it lightens a text colour and darkens
 * a band colour while keeping the hue. FitColoursToPalette rewrites the colours inside child
 * widgets' style sheets, and a second test builds the main window under a dark application palette
 * and reads every sheet colour back through a regex helper.
 */
#include "app/WindowHelpers.h"

#include "app/SettingsFiles.h"
#include "app/mainwindow/TfrmMain.h"

#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QPalette DarkPalette()
{
    // The window's lightness, 53, is the base the second test measures text colours against.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}

// The colours a style sheet names, in order.
QList<QRgb> SheetColours(const QWidget& widget)
{
    // Matches only #rrggbb and rgb(...) forms; named colours and other notations are not
    // collected.
    static const QRegularExpression colour(QStringLiteral(R"(#[0-9a-fA-F]{6}|rgb\([^)]*\))"));
    QList<QRgb> colours;
    for (const QRegularExpressionMatch& match : colour.globalMatch(widget.styleSheet())) {
        QString text = match.captured();
        if (text.startsWith("rgb(")) {
            // mid(4) drops "rgb(" and chopped(1) drops ")", so rgb(1, 71, 177) splits into the
            // parts 1, 71 and 177.
            const QStringList parts = text.mid(4).chopped(1).split(',');
            colours << qRgb(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
        } else {
            colours << QColor(text).rgb();
        }
    }
    return colours;
}

} // namespace

TEST(DarkPalette, FixedColoursTurnReadableOnADarkWindowAndStayOnALightOne)
{
    const QColor link(1, 71, 177);
    const QColor band(255, 194, 81);
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    EXPECT_EQ(ColourForPalette(link, light), link);
    const QColor darkLink = ColourForPalette(link, DarkPalette());
    const QColor darkBand = ColourForPalette(band, DarkPalette());
    // On the dark window the blue link is raised above 150 lightness and the orange band is pushed
    // below 100, each keeping its hue.
    EXPECT_GT(darkLink.lightness(), 150);
    EXPECT_LT(darkBand.lightness(), 100);
    EXPECT_EQ(darkLink.hslHue(), link.hslHue());
    EXPECT_EQ(darkBand.hslHue(), band.hslHue());

    QFrame frame;
    frame.setPalette(DarkPalette());
    auto* label = new QLabel(&frame);
    label->setStyleSheet("color: rgb(1, 71, 177); text-decoration: underline;");
    auto* panel = new QFrame(&frame);
    panel->setStyleSheet("#pnlButtons { background-color: rgb(255,194,81); }");
    // Rewrites the colours in both children's sheets; the rest of each sheet stays, as the
    // underline check shows.
    FitColoursToPalette(frame);
    EXPECT_EQ(SheetColours(*label), QList<QRgb>{darkLink.rgb()});
    EXPECT_TRUE(label->styleSheet().endsWith("; text-decoration: underline;"));
    EXPECT_EQ(SheetColours(*panel), QList<QRgb>{darkBand.rgb()});
}

TEST(DarkPalette, TheMainWindowsPagesFollowADarkApplicationPalette)
{
    QTemporaryDir dir;
    SetSettingsDirectory(dir.path());
    // The application palette is process-wide, so it is saved and restored after the window is
    // destroyed.
    const QPalette previous = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    {
        TfrmMain window;
        const int windowLightness = DarkPalette().color(QPalette::Window).lightness();
        int checked = 0;
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            for (const QRgb rgb : SheetColours(*widget)) {
                const QColor colour(rgb);
                // A sheet that mentions background counts as a band whose colours must stay dark;
                // any other colour is text and must exceed the window's lightness by more than 80.
                const bool band = widget->styleSheet().contains("background");
                // Text stands out from the dark window; a band stays dark behind light text.
                if (band)
                    EXPECT_LT(colour.lightness(), 100) << widget->objectName().toStdString();
                else
                    EXPECT_GT(colour.lightness() - windowLightness, 80) << widget->objectName().toStdString();
                ++checked;
            }
        }
        // At least 13 colours must be checked, so the loop cannot pass just by finding no style
        // sheets.
        EXPECT_GE(checked, 13);
        // The forms themselves are no white sheets on the dark window.
        for (const char* page : {"TfrmPagePersons", "TfrmPageConnections", "TfrmPageAttributes", "TfrmPageDisplay"})
            EXPECT_LT(window.findChild<QWidget*>(page)->palette().color(QPalette::Window).lightness(), 100) << page;
    }
    QApplication::setPalette(previous);
    SetSettingsDirectory(QString());
}
