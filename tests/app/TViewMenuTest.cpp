// The View menu, the keys and letters of every menu, and where files made from a network are
// first offered.
#include "MainWindowTestSupport.h"
#include "app/dialogs/FileDialogs.h"
#include "app/pages/TfrmPageDisplay.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QSet>

namespace {

// Fixture over MainWindowTest that reads menu captions without their '&' marks, finds menus by
// object name, and opens a two-person network from a file.
class ViewMenuTest : public MainWindowTest
{
protected:
    QString Caption(const QAction* item) const { return QString(item->text()).remove('&'); }
    QMenu* Menu(const char* name) { return window.findChild<QMenu*>(name); }
    // A network of two linked persons, opened from its file.
    QString Network()
    {
        // The file's path is returned so tests can compare the folders and names that dialogs
        // later offer.
        const QString file = GraphFile("pair.eng", {"Ann", "Bob"});
        EXPECT_TRUE(window.OpenGraphFile(file));
        return file;
    }
};

// The key a menu item's caption marks, in lower case, or none.
QChar Letter(const QString& text)
{
    // The loop stops one character short because a trailing '&' marks nothing; "&Cancel" gives
    // 'c', and the first "&&", a literal ampersand, ends the search with no letter.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&')
            return text[i + 1] == '&' ? (++i, QChar()) : text[i + 1].toLower();
    return QChar();
}

TEST_F(ViewMenuTest, ViewFollowsEditAndEveryMenuItemHasALetterOfItsOwnAndShowsItsKey)
{
    QStringList titles;
    for (QAction* title : window.menuBar()->actions())
        titles << Caption(title);
    // Only the first five titles are checked, so any menus after Graph may change freely.
    EXPECT_EQ(titles.mid(0, 5), (QStringList{"File", "Edit", "Person", "View", "Graph"}));
    QStringList view;
    for (QAction* item : Menu("mnuView")->actions())
        if (!item->isSeparator())
            view << Caption(item);
    EXPECT_EQ(view, (QStringList{"Zoom In", "Zoom Out", "Best Fit", "Magnify", "Labels", "Show Photos", "Show Legend"}));

    // Each menu, as it opens, has one letter an item, also for the items other commands add.
    QList<QMenu*> menus;
    for (QAction* title : window.menuBar()->actions())
        menus << title->menu();
    // An index loop, not a range loop, because submenus are appended to menus while it runs, and
    // they are then checked the same way.
    for (qsizetype i = 0; i < menus.size(); ++i) {
        // Emitting aboutToShow lets a menu add or hide the items it builds on opening before its
        // letters are counted.
        Q_EMIT menus[i]->aboutToShow();
        QSet<QChar> letters;
        for (QAction* item : menus[i]->actions()) {
            // Hidden items are skipped, so two hidden and shown items may share a letter.
            if (item->isSeparator() || !item->isVisible())
                continue;
            const QChar letter = Letter(item->text());
            EXPECT_FALSE(letter.isNull()) << item->text().toStdString();
            EXPECT_FALSE(letters.contains(letter)) << item->text().toStdString();
            letters.insert(letter);
            if (item->menu())
                menus << item->menu();
        }
    }

    // The keys the graph acts on are shown beside their items; the graph does the work.
    for (const auto& [name, key] : {std::pair{"New1", "F5"}, std::pair{"Edit1", "F2"}, std::pair{"StraightenLinks1", "F6"},
                                    std::pair{"GroupCreate1", "F8"}}) {
        EXPECT_EQ(Action(name)->shortcut(), QKeySequence(key)) << name;
        // WidgetShortcut means the key acts only while the action's own widget has the focus, so
        // the menu item displays the key without taking it window-wide.
        EXPECT_EQ(Action(name)->shortcutContext(), Qt::WidgetShortcut) << name;
    }
    // These keys are checked for their sequence only, whatever their context.
    for (const auto& [name, key] : {std::pair{"Exit1", "Ctrl+Q"}, std::pair{"Find1", "Ctrl+F"},
                                    std::pair{"tbZoomIn", "Ctrl++"}, std::pair{"tbZoomOut", "Ctrl+-"},
                                    std::pair{"MagnifyLarger1", "Ctrl+Alt++"}, std::pair{"MagnifySmaller1", "Ctrl+Alt+-"},
                                    std::pair{"MagnifyActual1", "Ctrl+Alt+0"}, std::pair{"Help2", "F1"}})
        EXPECT_EQ(Action(name)->shortcut(), QKeySequence(key)) << name;
    // The tool bar's buttons keep their hints.
    EXPECT_EQ(Action("tbZoomIn")->toolTip(), "Zoom In (Ctrl+)");
}

TEST_F(ViewMenuTest, MagnifyIsKeptInTheSettingsFileNeverInTheNetworkNorAnUndoStep)
{
    Network();
    runner.Then([this](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(Path("plain.png"));
        dialog.accept();
    });
    // A picture saved at magnification 1.0, kept to compare with one saved while magnified.
    window.tbSaveImageClick();
    const QSize client = view().size();
    // Each step adds 0.25: 1.0 to 1.25 to 1.5.
    Action("MagnifyLarger1")->trigger();
    Action("MagnifyLarger1")->trigger();
    EXPECT_EQ(window.G().Magnification(), 1.5);
    // The view widget grows to 1.5 times the canvas while the canvas keeps the client size it had
    // before.
    EXPECT_EQ(view().size(), view().CanvasSize() * 1.5);
    EXPECT_EQ(view().CanvasSize(), client);
    EXPECT_FALSE(view().IsChanged());
    EXPECT_FALSE(Action("Undo1")->isEnabled());
    // The setting is kept as a percentage: 1.5 is written as 150.
    EXPECT_EQ(TIniFile(ProgramIniPath()).ReadInteger("Graph", "Magnification", 0), 150);

    // The picture of the view is the network at its own size.
    runner.Then([this](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(Path("magnified.png"));
        dialog.accept();
    });
    window.tbSaveImageClick();
    EXPECT_EQ(QImage(Path("magnified.png")), QImage(Path("plain.png")));

    // Saved, the network is what it was at no magnification (each file named alike: the
    // network's caption is its file's name).
    ASSERT_TRUE(QDir(dir.path()).mkpath("magnified") && QDir(dir.path()).mkpath("actual"));
    ASSERT_TRUE(window.SaveGraphTo(Path("magnified/pair.eng")));
    Action("MagnifyActual1")->trigger();
    ASSERT_TRUE(window.SaveGraphTo(Path("actual/pair.eng")));
    QFile magnified(Path("magnified/pair.eng"));
    QFile actual(Path("actual/pair.eng"));
    ASSERT_TRUE(magnified.open(QIODevice::ReadOnly) && actual.open(QIODevice::ReadOnly));
    EXPECT_EQ(magnified.readAll(), actual.readAll());

    // MagnifyActual has reset to 1.0, and a smaller step from there stays at 1.0.
    Action("MagnifySmaller1")->trigger();
    EXPECT_EQ(window.G().Magnification(), 1.0);
    Action("MagnifyLarger1")->trigger();
    // A second window built now reads 1.25 from the settings file written by the step just before.
    TfrmMain second;
    EXPECT_EQ(second.G().Magnification(), 1.25) << "the next start";
}

TEST_F(ViewMenuTest, ShowPhotosIsTheNetworksSwitchSavedWithItAndOneStepOfUndo)
{
    Network();
    EXPECT_FALSE(view().ShowImage());
    // The check mark is refreshed only as the menu opens, so the test opens it before reading the
    // mark.
    Q_EMIT Menu("mnuView")->aboutToShow();
    EXPECT_FALSE(Action("ShowPhotos1")->isChecked());
    Action("ShowPhotos1")->trigger();
    // Lets pending events run before the view's switch is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(view().ShowImage());
    EXPECT_EQ(Action("Undo1")->text(), "Undo Show Photos");
    ASSERT_TRUE(window.SaveGraphTo(Path("photos.eng")));
    TGraphHeader header;
    TEgoNetDisplaySettings settings;
    TEgoNetModel graph;
    // The saved file is read back on its own, away from the window, to prove the switch is stored
    // in the network.
    ASSERT_TRUE(ReadGraphFile(Path("photos.eng"), header, settings, graph));
    EXPECT_TRUE(settings.ShowImage);

    Action("Undo1")->trigger();
    EXPECT_FALSE(view().ShowImage());
    Q_EMIT Menu("mnuView")->aboutToShow();
    EXPECT_FALSE(Action("ShowPhotos1")->isChecked());
}

TEST_F(ViewMenuTest, LabelsAreTheDisplayPagesChoiceBothWays)
{
    Network();
    auto* labels = window.PageDisplay().findChild<QComboBox*>("cbLabels");
    Action("LabelsReadable1")->trigger();
    EXPECT_TRUE(view().LabelsWhenReadable());
    EXPECT_EQ(labels->currentIndex(), 1);
    EXPECT_TRUE(TIniFile(ProgramIniPath()).ReadBool("Display", "LabelsWhenReadable", false));

    labels->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the test
    // emits it to act as the user.
    Q_EMIT labels->activated(0);
    Q_EMIT Menu("mnuView")->aboutToShow();
    EXPECT_TRUE(Action("LabelsAlways1")->isChecked());
    EXPECT_FALSE(Action("LabelsReadable1")->isChecked());
}

TEST_F(ViewMenuTest, PicturesPrintsAndExportsAreFirstOfferedUnderTheNetworksFolderAndName)
{
    const QString file = Network();
    const QString folder = QFileInfo(file).absolutePath();
    QString directory;
    QString offered;
    const auto look = [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        directory = files.directory().absolutePath();
        // The first selected file gives the name offered; the dialog is rejected so nothing is
        // written.
        offered = QFileInfo(files.selectedFiles().value(0)).fileName();
        dialog.reject();
    };
    runner.Then(look);
    window.tbSaveImageClick();
    EXPECT_EQ(directory, folder);
    // Only the stem is checked here, since the image's extension depends on the format picked
    // first.
    EXPECT_TRUE(offered.startsWith("pair")) << offered.toStdString();
    runner.Then(look);
    Action("ExportGraphML1")->trigger();
    EXPECT_EQ(directory, folder);
    EXPECT_EQ(offered, "pair.graphml");

    runner.Then([&](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>("filename");
        ASSERT_NE(field, nullptr);
        offered = field->text();
        dialog.reject();
    });
    window.tbPrintClick();
    // The print dialog's file field holds the path in the platform's native separators.
    EXPECT_EQ(offered, QDir::toNativeSeparators(folder + "/pair.pdf"));

    // A network never saved has no folder: the dialogs start where they always did.
    EXPECT_EQ(SuggestedFile("Untitled"), QString());
}

} // namespace
