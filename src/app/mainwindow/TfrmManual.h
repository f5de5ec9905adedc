#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class TfrmManual;
}

class QTreeWidgetItem;

// The user manual in a window of the program, so that Help works without a PDF viewer: the text
// read from its Markdown source, its headings as a table of contents, a search that ignores case,
// and a way to the PDF for printing. It does not keep the main window waiting.
class TfrmManual : public QWidget
{
    Q_OBJECT

public:
    // The window for the manual in fileName, or nullptr when that cannot be read as UTF-8 text.
    static TfrmManual* FromFile(const QString& fileName, QWidget* parent = nullptr);
    ~TfrmManual() override;

    // Shows the window where the user left it, in front and active.
    void ShowManual();
    // Selects the next (or previous) place that holds the search text, going on from the other
    // end of the manual when it reaches one; false, and says so, when no place holds it.
    bool FindText(bool backward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmManual(const QString& markdown, const QString& folder, QWidget* parent);
    void FillContents();
    void JumpTo(QTreeWidgetItem* heading);
    // The contents mark the section of the reading line, wherever the reader went.
    void FollowReading();
    // Where a reader's eyes rest: a third down the page, in pixels from its top.
    int ReadingLine() const;
    // Searches from the start of the present selection, so that typing widens the found place.
    void FindAsTyped();
    bool Find(bool backward, int from);

    std::unique_ptr<Ui::TfrmManual> FUi;
    // Where the PDF and the other help files are looked for.
    QString FFolder;
    bool FPlaced = false;
};
