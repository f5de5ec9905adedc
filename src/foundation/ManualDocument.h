#pragma once

#include <QString>

class QTextDocument;

// The user manual as a text document: its Markdown, with the pictures it names (paths relative
// to the manual's folder) read from there and shown no wider than the width given, so that a
// screenshot fits the page and the Help window alike. A picture that cannot be read is left out.
void SetManualMarkdown(QTextDocument& document, const QString& markdown, const QString& folder, double pictureWidth);
