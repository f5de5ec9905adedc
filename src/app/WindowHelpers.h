#pragma once

#include "foundation/UserDialogs.h"

#include <QString>
#include <QStringList>

// A message box whose buttons carry the given captions: the 1-based position of the chosen one,
// IUserDialogs::Closed when the box is closed without a choice.
int AskWithCaptions(const QString& message, TMessageKind kind, const QStringList& captions);

// Opens a file with the desktop's default program for it. False for an empty name, and when no
// program could be started, which the user is told.
bool OpenWithDefaultViewer(const QString& fileName);

class QImage;
class QWidget;

// A window of the program, beside parent, that shows a picture at its full size (scrolled when
// larger than the screen) without writing it anywhere; it goes when closed.
void ShowPictureWindow(QWidget& parent, const QImage& picture, const QString& title);

// The four numbers of a file's version joined by dots, or "Unknown". Linux executables carry no
// version, so only the program's own file has one: the version it was built as.
QString FileVersionText(const QString& fileName);

// The texts, each with a key of its own marked by "&" (Alt and the key choose it): a key a text
// brings stays unless a text before it has it; the others get the first free letter that starts
// a word, else any free letter or digit; a text without one stays as it is.
QStringList WithMnemonics(const QStringList& texts);

class QLabel;

// A label that acts as a link or a button when clicked takes the keyboard focus, shows it with a
// dotted frame, and takes Enter and the space bar for a click.
void MakeClickableByKeyboard(QLabel& label);

class QColor;
class QPalette;

// The program's few fixed colours are chosen for a light window. On a dark one each takes the
// opposite lightness with its hue, so that coloured text stays readable and a coloured band stays
// dark behind the light text of the dark palette.
QColor ColourForPalette(const QColor& designed, const QPalette& palette);

// Gives every "rgb(r, g, b)" colour in the style sheets of the widget and its children the
// lightness that suits the widget's palette; nothing changes on a light palette.
void FitColoursToPalette(QWidget& root);
