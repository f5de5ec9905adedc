/*
 * Drives the main window the way a user would, by triggering its named actions, clicking and
 * typing into its widgets and raising its view and page events by hand, then checks the model, the
 * view's caption and changed flag, the window title and the files left in the temporary folder.
 * The MainWindowTest fixture scripts the answers to questions (dialogs.Answer), queues handlers
 * for modal dialogs (runner.Then, SaveDialogAnswers) and records what the user was told
 * (Questions, dialogs.Messages). Answers and handlers are queued before the action that raises the
 * question, and the tests use them up in that order. The tests without the fixture at the end
 * cover settings templates, the search for the manual and the about box.
 */
#include "app/mainwindow/TfrmMain.h"

#include "MainWindowTestSupport.h"
#include "app/SettingsFiles.h"
#include "app/dialogs/TfrmAbout.h"
#include "app/dialogs/TfrmFind.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "app/mainwindow/HelpFiles.h"
#include "app/mainwindow/StartUp.h"
#include "app/mainwindow/TAutoSave.h"
#include "app/pages/TfrmPageConnections.h"
#include "app/pages/TfrmPagePersons.h"
#include "common/ScriptedDialogRunner.h"
#include "common/ScriptedDialogs.h"
#include "settings/GraphFile.h"
#include "settings/TIniFile.h"
#include "layout/TEgoOrganizer.h"
#include "view/TCursorMan.h"
#include "view/TEgoNetGraphEx.h"
#include "view/TGraphClipboard.h"
#include "view/TGraphCommands.h"
#include "view/TGraphDocument.h"
#include "view/ViewEvents.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using TSave = TfrmMain::TSaveResult;

TEST_F(MainWindowTest, TitlesAndNamesFollowOpeningAndAFailedOpenKeepsThem)
{
    // The fixture's window has already had its first activation. A network that was never opened
    // is named Untitled both as the current file and as the graph caption, and the title then
    // shows only the program name.
    EXPECT_FALSE(window.FirstActivation);
    EXPECT_EQ(Title(), "  Circlewright 1.0");
    EXPECT_EQ(window.CurrentFileName(), "Untitled");
    EXPECT_EQ(window.G().Graph().Caption, "Untitled");
    {
        // A new window has nothing to undo or redo, even before it is shown and opens a network.
        TfrmMain fresh;
        // The menu items and the toolbar buttons are separate actions, found by object name, so
        // all four are checked.
        for (const char* name : {"Undo1", "Redo1", "tbUndo", "tbRedo"})
            EXPECT_FALSE(fresh.findChild<QAction*>(name)->isEnabled()) << name;
    }

    // GraphFile writes a graph with the given captions into the temporary folder and returns its
    // path. The caption drops the extension. The grid has one row more than the graph has persons:
    // here 2 persons make 3 rows, as 1 person makes 2 rows elsewhere in this file.
    ASSERT_TRUE(window.OpenGraphFile(GraphFile("friends.eng", {"Ann", "Bob"})));
    EXPECT_EQ(Title(), "  Circlewright 1.0 - friends.eng");
    EXPECT_EQ(view().Caption, "friends");
    EXPECT_FALSE(view().IsChanged());
    EXPECT_EQ(window.PagePersons().Grid().RowCount(), 3);

    // Not a graph file: the network, its name and title stay, the user is told.
    QFile text(Path("notes.eng"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("shopping list");
    text.close();
    // The extension is right but the content is not a graph. The load fails, and the two persons,
    // the file name and the title from the earlier open all stay.
    EXPECT_FALSE(window.OpenGraphFile(Path("notes.eng")));
    EXPECT_EQ(model().NodeCount(), 2);
    EXPECT_EQ(window.CurrentFileName(), Path("friends.eng"));
    EXPECT_EQ(Title(), "  Circlewright 1.0 - friends.eng");
    EXPECT_EQ(Questions().last(), "Cannot load file:  " + Path("notes.eng"));
    // Another extension is refused without a word.
    EXPECT_FALSE(window.OpenGraphFile(Path("friends.txt")));
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(model().NodeCount(), 2);
}

TEST_F(MainWindowTest, OpenAsksAboutChangesFirstAndOpensTheChosenFile)
{
    const QString friends = GraphFile("friends.eng", {"Ann", "Bob", "Cy"});
    model().NewNode({50, 50}, "Zoe");
    view().SetIsChanged(true);
    // With unsaved changes, Cancel (answer 3) stops the open before the file dialog appears, so
    // Shown() stays 0.
    dialogs.Answer(3);
    Action("Open1")->trigger();
    EXPECT_EQ(runner.Shown(), 0);
    // No (answer 2) drops Zoe, and the queued handler picks the three-person file. Opening it
    // clears the changed flag.
    dialogs.Answer(2);
    runner.Then([&](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(friends);
        dialog.accept();
    });
    Action("Open1")->trigger();
    EXPECT_EQ(model().NodeCount(), 3);
    EXPECT_EQ(window.CurrentFileName(), friends);
    EXPECT_FALSE(view().IsChanged());

    // The Person menu works through the Persons page.
    window.SetActiveTab(TfrmMain::tabDisplay);
    // With the Display tab active, the Person menu's New switches to the Persons tab and adds a
    // person there: 3 persons become 4.
    Action("New1")->trigger();
    EXPECT_EQ(window.ActiveTab(), TfrmMain::tabPersons);
    EXPECT_EQ(model().NodeCount(), 4);
}

TEST_F(MainWindowTest, CloseAsksToSaveAndOnlyGoesWhenNothingIsLost)
{
    model().NewNode({50, 50}, "Ann");
    view().SetIsChanged(true);

    // Cancel keeps the window.
    dialogs.Answer(3);
    // QWidget::close returns false when the close event is ignored, which is how a window that
    // stays shows up here. The question names the untitled network with the .eng extension.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(Questions().last(), "Save changes to Untitled.eng?");

    // Yes, then the save dialog cancelled: nothing was saved, so the window stays.
    dialogs.Answer(1);
    // An empty name makes the save dialog cancel, so the close is refused even though the user
    // said Yes.
    SaveDialogAnswers(QString());
    EXPECT_FALSE(window.close());

    // Yes and a good name: saved, the graph clipboard block goes with the window.
    ASSERT_TRUE(QDir(dir.path()).mkpath("sub"));
    // The graph clipboard is static and outlives any window. A close that succeeds is expected to
    // empty it.
    TGraphClipboard::Put("block");
    dialogs.Answer(1);
    SaveDialogAnswers(Path("sub/net.eng"));
    EXPECT_TRUE(window.close());
    EXPECT_EQ(Captions(Path("sub/net.eng")), QStringList{"Ann"});
    EXPECT_EQ(view().Caption, "net");
    EXPECT_FALSE(TGraphClipboard::HasGraph());

    // Yes, but the file's folder is gone: warned, and name, title, caption and changes kept.
    ASSERT_TRUE(QDir(Path("sub")).removeRecursively());
    model().NewNode({90, 90}, "Bob");
    view().SetIsChanged(true);
    window.show();
    dialogs.Answer(1);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(dialogs.Messages().last().Kind, TMessageKind::Warning);
    EXPECT_TRUE(dialogs.Messages().last().Text.startsWith("Cannot save file:  " + Path("sub/net.eng")));
    EXPECT_EQ(window.CurrentFileName(), Path("sub/net.eng"));
    EXPECT_EQ(view().Caption, "net");
    // The changes mark follows the status bar's timer, which the dialogs may have let run.
    EXPECT_EQ(window.windowTitle(), "  Circlewright 1.0 - net.eng[*]");
    EXPECT_TRUE(view().IsChanged());
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(MainWindowTest, EmptyGraphQuestionsComeTwiceAndNotReallyLetsTheWindowClose)
{
    // The graph has no persons. Save asks about the empty file, falls through to Save As, which
    // asks the same question again, and the cancelled dialog gives NotSaved.
    view().SetIsChanged(true);
    // Save asks, Save As asks again, then the dialog is cancelled.
    dialogs.Answer(1);
    dialogs.Answer(1);
    SaveDialogAnswers(QString());
    EXPECT_EQ(window.Save1Click(), TSave::NotSaved);
    EXPECT_EQ(Questions().count("Are you sure you want to save empty file?"), 2);

    // An empty graph loses nothing: "Not really" lets the window go.
    dialogs.Answer(1);
    dialogs.Answer(2);
    EXPECT_TRUE(window.close());
}

TEST_F(MainWindowTest, ANameWithoutTheExtensionIsNeverAskedAboutAndSaveGoesThroughSaveAs)
{
    model().NewNode({50, 50}, "Ann");
    // Under a name without the .eng extension, ConfirmSaveChanges returns true with no message,
    // and Save takes the Save As path, so a dialog answer is needed and the file name becomes
    // proper.eng.
    ASSERT_TRUE(window.SaveGraphTo(Path("plain.net")));
    view().SetIsChanged(true);
    EXPECT_TRUE(window.ConfirmSaveChanges());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    SaveDialogAnswers(Path("proper.eng"));
    EXPECT_EQ(window.Save1Click(), TSave::Saved);
    EXPECT_EQ(window.CurrentFileName(), Path("proper.eng"));
}

TEST_F(MainWindowTest, WhatWasTypedIntoAPageIsInTheSavedFile)
{
    ASSERT_TRUE(window.OpenGraphFile(GraphFile("typed.eng", {"Ann", "Bob"})));
    TListGrid& grid = window.PagePersons().Grid();
    // FindRowByText searches column 1. Clicking the centre of that cell chooses Bob and loads him
    // into the form's fields.
    const int row = FindRowByText(grid, "Bob", 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, row).center());
    auto* first = window.PagePersons().findChild<QLineEdit*>("edFirstName");
    first->selectAll();
    // Only the typed text reaches the field. Save1Click still writes "Robert", so the page's
    // pending edit is committed before the file is written, and the changed flag is cleared
    // afterwards.
    QTest::keyClicks(first, "Robert");
    EXPECT_EQ(window.Save1Click(), TSave::Saved);
    EXPECT_EQ(Captions(Path("typed.eng")), QStringList({"Ann", "Robert"}));
    EXPECT_FALSE(view().IsChanged());
}

TEST_F(MainWindowTest, FindSelectsByWholeCaptionOrPartAndKeepsTheLastText)
{
    auto* ann = model().NewNode({50, 50}, "Ann");
    auto* joanne = model().NewNode({150, 50}, "Joanne");
    // Each call queues a Find dialog handler and then opens the dialog. The handler first checks
    // that the field opens with all of its previous text selected, then sets the text and the
    // whole-word box, and accepts, or rejects when ok is false.
    const auto find = [&](const QString& text, bool wholeWord, bool ok = true) {
        runner.Then([=](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("edFind");
            EXPECT_EQ(edit->selectedText(), edit->text());
            edit->setText(text);
            dialog.findChild<QCheckBox*>("cbWholeWord")->setChecked(wholeWord);
            ok ? dialog.accept() : dialog.reject();
        });
        window.tbFindClick();
    };
    // A whole-word "ann" matches Ann only. As a part it also matches Joanne, so the match ignores
    // case, and the accepted text is kept.
    find("ann", true);
    EXPECT_TRUE(ann->Selected());
    EXPECT_FALSE(joanne->Selected());
    find("ann", false);
    EXPECT_TRUE(ann->Selected() && joanne->Selected());
    EXPECT_EQ(window.LastFindText, "ann");

    // Blank text and a cancelled dialog neither replace the remembered text nor produce a message.
    find("   ", false);
    EXPECT_EQ(window.LastFindText, "ann");
    find("zed", false, false);
    EXPECT_EQ(window.LastFindText, "ann");
    EXPECT_TRUE(dialogs.Messages().isEmpty());

    // A failed search reports differently in whole-word mode and in part mode. Both messages are
    // recorded in order.
    find("zed", true);
    find("zed", false);
    EXPECT_EQ(Questions(), QStringList({"\"zed\" not found.",
                                        "Not found.\r\n\r\nThere are no persons named \"zed\" or containing the "
                                        "pattern \"zed\" in his/her name."}));
}

TEST_F(MainWindowTest, ResetDisplayHidesPicturesAndDeselects)
{
    // The display settings file asks for images. Reset still turns them off, clears the selection
    // and turns the popup off.
    QFile ini(SettingsFilePath("enDispSettings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Display]\nShowImage=1\n");
    ini.close();
    model().NewNode({50, 50}, "Ann")->SetSelected(true);
    view().SetShowImage(true);
    QTest::mouseClick(window.findChild<QToolBar*>("ToolBar1")->widgetForAction(Action("tbReset")), Qt::LeftButton);
    EXPECT_FALSE(view().ShowImage());
    EXPECT_EQ(model().SelectedNodeCount(), 0);
    EXPECT_FALSE(view().ShowPopup);
}

TEST_F(MainWindowTest, TheViewsAddCommandsGoThroughThePersonsPage)
{
    // A node added through the view's commands reaches the Persons grid: 1 person, 2 rows.
    view().Commands().AddNode();
    EXPECT_EQ(model().NodeCount(), 1);
    EXPECT_EQ(window.PagePersons().Grid().RowCount(), 2);
    view().Commands().AddNode();
    model().GetNode(0)->SetSelected(true);
    model().GetNode(1)->SetSelected(true);
    // Even with two persons selected, the view's add-link command leaves the link count at 0.
    view().Commands().AddLink();
    EXPECT_EQ(model().LinkCount(), 0);
}

TEST_F(MainWindowTest, GraphMenuReachesGroupsAndEditMenuTheClipboard)
{
    model().NewNode({50, 50}, "Ann")->SetSelected(true);
    model().NewNode({150, 50}, "Bob")->SetSelected(true);
    // Emitting aboutToShow by hand runs the menu's enabling logic without opening the menu. With
    // two selected persons and no group, Create is enabled and Expand is not.
    auto* graphMenu = window.findChild<QMenu*>("mnuGroup");
    Q_EMIT graphMenu->aboutToShow();
    EXPECT_TRUE(Action("GroupCreate1")->isEnabled());
    EXPECT_FALSE(Action("GroupExpand1")->isEnabled());
    Q_EMIT graphMenu->aboutToHide();
    Action("GroupCreate1")->trigger();
    ASSERT_EQ(model().GroupCount(), 1);
    // The menu is shown again so that the enabled states are recomputed now that one group exists.
    Q_EMIT graphMenu->aboutToShow();
    EXPECT_TRUE(Action("GroupUngroupAll1")->isEnabled());
    Q_EMIT graphMenu->aboutToHide();
    Action("GroupUngroupAll1")->trigger();
    EXPECT_EQ(model().GroupCount(), 0);

    // Copy with the graph focused puts a block there; Paste brings the persons back in.
    view().setFocus();
    model().SelectAll(true);
    Action("Copy1")->trigger();
    ASSERT_TRUE(TGraphClipboard::HasGraph());
    Action("Paste1")->trigger();
    EXPECT_EQ(model().NodeCount(), 4) << Questions().join("|").toStdString();
    // In a text field the same items edit the text.
    auto* first = window.PagePersons().findChild<QLineEdit*>("edFirstName");
    first->setFocus();
    first->setText("Ann");
    Action("SelectAll1")->trigger();
    EXPECT_EQ(first->selectedText(), "Ann");
    EXPECT_EQ(model().SelectedNodeCount(), 2);
    // Empties the static clipboard block so it does not carry over into later tests.
    TGraphClipboard::ClearGraph();
}

TEST_F(MainWindowTest, TabsPassThePersonsOnAndGraphSelectionsShowTheirPage)
{
    auto* ann = model().NewNode({50, 50}, "Ann");
    model().NewNode({150, 50}, "Bob");
    // CheckObjects checks Ann in column 0 of the Persons grid. Switching to the Connections tab
    // hands the checked persons to its list.
    window.InitPages(false);
    CheckObjects(window.PagePersons().Grid(), 0, {ann});
    window.SetActiveTab(TfrmMain::tabConnections);
    QList<TEgoNetObject*> checked;
    GetCheckedObjects(window.PageConnections().LPersons(), 0, checked);
    EXPECT_EQ(checked, QList<TEgoNetObject*>{ann});

    // A person selected on the graph brings the Persons page, a link the Attributes page.
    ann->SetSelected(true);
    // Raise fires the view's OnSelect event directly. A selected person brings up the Persons tab.
    Raise(view().OnSelect, &view());
    EXPECT_EQ(window.ActiveTab(), TfrmMain::tabPersons);
    model().SelectAll(false);
    model().NewLink(ann, model().GetNode(1), "default", "")->SetSelected(true);
    // With only the new link selected, the same event brings up the Attributes tab.
    Raise(view().OnSelect, &view());
    EXPECT_EQ(window.ActiveTab(), TfrmMain::tabAttributes);
}

TEST_F(MainWindowTest, PicturesTakeTheDepthOfTheChosenFormatAndFailuresAreReported)
{
    model().NewNode({50, 50}, "Ann");
    // The helper queues a handler that picks the name filter by its index in the dialog's list,
    // plus a file name, and then opens the picture save.
    const auto saveImage = [&](const QString& fileName, int filter) {
        runner.Then([=](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            files.selectNameFilter(files.nameFilters()[filter]);
            files.selectFile(fileName);
            dialog.accept();
        });
        window.tbSaveImageClick();
    };
    saveImage(Path("four.bmp"), 1);
    QFile bitmap(Path("four.bmp"));
    ASSERT_TRUE(bitmap.open(QIODevice::ReadOnly));
    // Byte 28 of a BMP file is the header's bits-per-pixel field, so filter 1 writes a 4-bit
    // bitmap.
    EXPECT_EQ(bitmap.readAll().at(28), 4);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    // Filter 2 with a .eng name fails, and the failure is reported as a save error with the path.
    saveImage(Path("graph.eng"), 2);
    EXPECT_EQ(Questions(), QStringList{"File save error:  " + Path("graph.eng")});
}

TEST_F(MainWindowTest, TheDisplayDefaultsChosenInOptionsAreWhatNewNetworksAndResetTake)
{
    EXPECT_TRUE(window.findChild<QMenu*>("Options1")->menuAction()->isVisible());
    // The handler sets node height 40 and link width 5 and presses OK, and Shown confirms the
    // dialog was opened once.
    runner.Then([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Default Display Settings");
        dialog.findChild<QSpinBox*>("spHeight")->setValue(40);
        dialog.findChild<QSpinBox*>("spWidth")->setValue(5);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    Action("Defaultsettings1")->trigger();
    EXPECT_EQ(runner.Shown(), 1);

    // A new network takes the chosen defaults. Reset then gives the same numbers to a person and a
    // link that already exist, and no question is asked because nothing was changed.
    Action("FileNew1")->trigger();
    EXPECT_EQ(view().Settings().nHeight, 40);
    EXPECT_EQ(view().Settings().eWidth, 5);
    auto* ann = model().NewNode({50, 50}, "Ann");
    auto* bob = model().NewNode({150, 50}, "Bob");
    auto* link = model().NewLink(ann, bob, QString(), QString());
    QTest::mouseClick(window.findChild<QToolBar*>("ToolBar1")->widgetForAction(Action("tbReset")), Qt::LeftButton);
    EXPECT_EQ(ann->Size, 40);
    EXPECT_EQ(link->Width, 5);
    EXPECT_TRUE(Questions().isEmpty());
}

TEST_F(MainWindowTest, AMissingManualSaysSoAndEveryControlHasAName)
{
    // The build puts the manual beside the program, so its absence is seen in another folder.
    const QString noManual = dir.path() + "/nowhere/";
    // The folder exists only as a name, so the message shows the full path where the manual was
    // expected.
    OpenHelpFile(noManual);
    EXPECT_EQ(Questions().last(), "Help file not found: " + noManual + "Circlewright User Manual.pdf");
    // Every control a screen reader reaches has a name.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // An editable combo box's own text field goes by the box's name.
        if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus || widget->inherits("QHeaderView") ||
            qobject_cast<QComboBox*>(widget->parentWidget()))
            continue;
        // Skipped are hidden widgets, widgets that never take focus, header views and the line
        // edit inside an editable combo box. Each remaining control needs a non-empty accessible
        // name, and a failure prints its class and object name.
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->text(QAccessible::Name).isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, ImportIsOneUndoStepAndExportWritesTheCheckedPersons)
{
    // Ann carries an email attribute, so a card with the same email merges into her rather than
    // adding a person.
    auto* ann = model().NewNode({50, 50}, "Ann Lee");
    ann->Attributes.AddAttribute("email", "ann@example.org");
    window.InitPages(false);
    QFile cards(Path("cards.vcf"));
    ASSERT_TRUE(cards.open(QIODevice::WriteOnly));
    // There are three cards. The first shares Ann's email and gives an ORG, the second has only N
    // as family;given, and the third has only a NOTE. They give 1 merged, 1 added as "Bo Ek" and 1
    // skipped.
    cards.write("BEGIN:VCARD\nFN:Annie\nEMAIL:ann@example.org\nORG:Acme\nEND:VCARD\n"
                "BEGIN:VCARD\nN:Ek;Bo\nEND:VCARD\nBEGIN:VCARD\nNOTE:x\nEND:VCARD\n");
    cards.close();
    const auto chooseFiles = [this](const QStringList& files) {
        runner.Then([files](QDialog& dialog) {
            auto& chooser = static_cast<QFileDialog&>(dialog);
            // A single file is selected as it is. Several files would be joined as space-separated
            // quoted names in one selection.
            chooser.selectFile(files.size() == 1 ? files.first() : "\"" + files.join("\" \"") + "\"");
            dialog.accept();
        });
    };
    chooseFiles({Path("cards.vcf")});
    Action("ImportVCard1")->trigger();
    ASSERT_EQ(model().NodeCount(), 2);
    EXPECT_EQ(model().GetNode(1)->Caption(), "Bo Ek");
    QString work;
    ann->Attributes.GetValue("work_type", work);
    // The merged card's ORG is stored on Ann as her work_type attribute.
    EXPECT_EQ(work, "Acme");
    ASSERT_FALSE(Questions().isEmpty());
    EXPECT_TRUE(Questions().last().startsWith("1 persons added, 1 merged with persons already there, 1 skipped"))
        << Questions().last().toStdString();
    EXPECT_EQ(window.PagePersons().Grid().rowCount(), 2);

    // One undo takes the whole import back.
    QCoreApplication::processEvents();
    EXPECT_EQ(Action("Undo1")->text(), "Undo Import");
    Action("Undo1")->trigger();
    EXPECT_EQ(model().NodeCount(), 1);

    // A bad file says where and adds nothing.
    QFile bad(Path("bad.csv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("First Name\n\"open\n");
    bad.close();
    chooseFiles({Path("bad.csv")});
    Action("CVScommaSeparatedValues1")->trigger();
    EXPECT_EQ(Questions().last(), Path("bad.csv") + ", line 2: a quoted field that never ends");
    EXPECT_EQ(model().NodeCount(), 1);

    // A vCard holds the checked persons only, and asks for some.
    Action("ExportVCard1")->trigger();
    EXPECT_EQ(Questions().last(), "Check the persons to export on the Persons page first.");
    model().GetNode(0)->SetSelected(true);
    // Selecting Ann on the graph and showing that selection checks her on the page. The name "out"
    // gets the .vcf extension added, and the file holds one card.
    window.PagePersons().ShowGraphSelection();
    SaveDialogAnswers(Path("out"));
    Action("ExportVCard1")->trigger();
    QFile written(Path("out.vcf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().count("BEGIN:VCARD"), 1);
    SaveDialogAnswers(Path("tables.csv"));
    // CSV export derives three files from the chosen name by adding -persons, -links and -ego
    // before the extension.
    Action("ExportCsv1")->trigger();
    EXPECT_TRUE(QFile::exists(Path("tables-persons.csv")) && QFile::exists(Path("tables-links.csv")) &&
                QFile::exists(Path("tables-ego.csv")));
}

TEST_F(MainWindowTest, PagesStartTheLayoutsAndTheHourglassLastsUntilTheyAreDone)
{
    auto* ann = model().NewNode({50, 50}, "Ann");
    model().NewLink(ann, model().NewNode({60, 60}, "Bob"), "default", "");
    window.InitPages(false);
    // InitPages gives the document an ego layout and makes it the view's organizer.
    ASSERT_NE(window.Document().EgoLayout(), nullptr);
    EXPECT_EQ(view().Organizer(), window.Document().EgoLayout());

    // Choosing a person lays the graph out around it, animated.
    Raise(window.PagePersons().OnPersonFocused, &window.PagePersons(), ann);
    EXPECT_EQ(view().Organizer(), window.Document().EgoLayout());
    EXPECT_TRUE(window.Document().EgoLayout()->Animated);
    EXPECT_FLOAT_EQ(view().LinkLengthFactor, 1.25f);

    // New links on the Connections page organize the whole graph once, without animation.
    bool done = false;
    // Clears the view's per-iteration callback before the layout starts.
    view().OnOrganizeIteration = nullptr;
    // Links created on the Connections page switch the view to its spring organizer, not animated,
    // and the busy cursor comes on.
    Raise(window.PageConnections().OnLinksCreated, &window.PageConnections());
    EXPECT_EQ(view().Organizer(), view().SpringOrganizer());
    EXPECT_FALSE(view().SpringOrganizer()->Animated);
    EXPECT_TRUE(IsBusy());
    const auto finished = window.G().OnOrganizeDone;
    // Wraps the existing done handler so that the window's own handling runs first. The busy check
    // below therefore sees its result. The wait gives up after 10 seconds.
    window.G().OnOrganizeDone = [&](QObject* sender) {
        finished(sender);
        done = true;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_FALSE(IsBusy());
}

TEST_F(MainWindowTest, UndoTakesBackPageCommitsAndLayoutRunsAndOpeningForgetsIt)
{
    ASSERT_TRUE(window.OpenGraphFile(GraphFile("undo.eng", {"Ann", "Bob"})));
    // A freshly opened file has nothing to undo.
    EXPECT_FALSE(Action("Undo1")->isEnabled());
    TListGrid& grid = window.PagePersons().Grid();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.CellRect(1, FindRowByText(grid, "Bob", 1)).center());
    // Choosing Bob started the layout around him; it is held so that it ends no step here.
    window.Document().PauseLayout();
    auto* first = window.PagePersons().findChild<QLineEdit*>("edFirstName");
    first->selectAll();
    QTest::keyClicks(first, "Robert");
    // Leaving the Persons tab commits the typed name as one undo step named after the page.
    window.SetActiveTab(TfrmMain::tabConnections);
    QCoreApplication::processEvents();
    EXPECT_EQ(Action("Undo1")->text(), "Undo Edit Persons");
    Action("Undo1")->trigger();
    // The undo restores the caption and refreshes the grid. The graph is back to its state as
    // opened, so the changed flag is cleared, and Redo names the same step.
    EXPECT_EQ(model().GetNode(1)->Caption(), "Bob");
    EXPECT_GE(FindRowByText(grid, "Bob", 1), 1) << "the pages show the restored graph";
    EXPECT_FALSE(view().IsChanged()) << "back where the file was";
    EXPECT_EQ(Action("tbRedo")->text(), "Redo Edit Persons");

    // A layout run is one step.
    model().NewLink(model().GetNode(0), model().GetNode(1), "default", "");
    const QPoint before = model().GetNode(0)->Position;
    bool done = false;
    const auto finished = window.G().OnOrganizeDone;
    // Same wrapping as above: the original handler runs first, then the flag is set for the wait
    // below.
    window.G().OnOrganizeDone = [&](QObject* sender) {
        finished(sender);
        done = true;
    };
    window.tbOrganizeClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    // Lets pending events run so that the Undo text names the finished layout run.
    QCoreApplication::processEvents();
    ASSERT_NE(model().GetNode(0)->Position, before);
    EXPECT_EQ(Action("Undo1")->text(), "Undo Layout");
    Action("tbUndo")->trigger();
    EXPECT_EQ(model().GetNode(0)->Position, before);

    // Reopening the file empties both the undo history and the redo history.
    ASSERT_TRUE(window.OpenGraphFile(Path("undo.eng")));
    EXPECT_FALSE(Action("Undo1")->isEnabled());
    EXPECT_FALSE(Action("Redo1")->isEnabled());
}

TEST_F(MainWindowTest, RecoveryCopiesAreWrittenWarnedAboutOnceAndRestoredUnderTheOriginalName)
{
    TAutoSave& autoSave = window.AutoSave();
    // OwnBase is this program's recovery path without the extension; ".eng" is added for the copy
    // itself.
    const QString own = autoSave.OwnBase();
    model().NewNode({50, 50}, "Ann");
    view().SetIsChanged(true);
    ASSERT_TRUE(autoSave.WriteNow());
    EXPECT_EQ(Captions(own + ".eng"), QStringList{"Ann"});
    // The copy belongs to the running program, so Orphans does not list it.
    EXPECT_TRUE(autoSave.Orphans().empty()) << "a running program's copy is nobody's orphan";

    // A copy that cannot be written warns once, and again only after a write worked.
    ASSERT_TRUE(QFile::remove(own + ".eng") && QDir().mkpath(own + ".eng/blocked"));
    EXPECT_FALSE(autoSave.WriteNow());
    EXPECT_FALSE(autoSave.WriteNow());
    EXPECT_EQ(dialogs.Messages().size(), 1);
    ASSERT_TRUE(QDir(own + ".eng").removeRecursively());
    // After a successful write, the next failure warns again, so the message count reaches 2.
    EXPECT_TRUE(autoSave.WriteNow());
    ASSERT_TRUE(QFile::remove(own + ".eng") && QDir().mkpath(own + ".eng/blocked"));
    EXPECT_FALSE(autoSave.WriteNow());
    EXPECT_EQ(dialogs.Messages().size(), 2);
    ASSERT_TRUE(QDir(own + ".eng").removeRecursively());

    // A save removes the copy.
    ASSERT_TRUE(window.SaveGraphTo(Path("saved.eng")));
    EXPECT_FALSE(QFile::exists(own + ".eng"));

    // The copy of a program that is gone (no lock) is offered; Later keeps it, Restore opens it
    // as a changed graph of the original file.
    QFile source(GraphFile("copy.eng", {"Zoe", "Yan"}));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // OrphanCopy places the graph's bytes as the copy of a program that has ended, recorded for
    // friends.eng, and returns its base path.
    const QString orphan = OrphanCopy(source.readAll(), Path("friends.eng"));
    // Later (answer 3) returns false and leaves the orphan on disk.
    dialogs.Answer(3);
    EXPECT_FALSE(window.OfferRecovery());
    EXPECT_TRUE(QFile::exists(orphan + ".eng"));
    // Restore (answer 1) loads the copy under the recorded name with the changed flag set, deletes
    // the orphan and writes this program's own copy at once.
    dialogs.Answer(1);
    ASSERT_TRUE(window.OfferRecovery());
    EXPECT_EQ(Captions(Path("copy.eng")), QStringList({"Zoe", "Yan"}));
    EXPECT_EQ(model().NodeCount(), 2);
    EXPECT_EQ(window.CurrentFileName(), Path("friends.eng"));
    EXPECT_EQ(Title(), "  Circlewright 1.0 - friends.eng");
    EXPECT_TRUE(view().IsChanged());
    EXPECT_FALSE(QFile::exists(orphan + ".eng"));
    EXPECT_TRUE(QFile::exists(own + ".eng")) << "the restored work is guarded at once";
    // Save then writes to friends.eng, the name the copy was recorded for, and not to copy.eng.
    EXPECT_EQ(window.Save1Click(), TSave::Saved);
    EXPECT_EQ(Captions(Path("friends.eng")), QStringList({"Zoe", "Yan"}));
}

TEST(StartUpTest, TemplatesAreRenamedOnlyWhenTheSettingsFileIsMissing)
{
    QTemporaryDir dir;
    // Points the settings folder at the temporary directory. It is reset at the end so that later
    // tests do not inherit it.
    SetSettingsDirectory(dir.path());
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    write("Circlewright.in_", "template");
    // With no settings file yet, the template is renamed into place, so the template file is gone
    // afterwards.
    EXPECT_TRUE(RestoreFromTemplate("Circlewright.in_", "Circlewright.ini"));
    EXPECT_FALSE(QFile::exists(dir.filePath("Circlewright.in_")));
    write("Circlewright.in_", "new template");
    // Once the settings file exists, a new template is still removed and true is returned, but the
    // existing content is kept.
    EXPECT_TRUE(RestoreFromTemplate("Circlewright.in_", "Circlewright.ini"));
    QFile kept(dir.filePath("Circlewright.ini"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "template");
    EXPECT_FALSE(QFile::exists(dir.filePath("Circlewright.in_")));
    // There is no template for this name, so false is returned.
    EXPECT_FALSE(RestoreFromTemplate("enDispSettings.in_", "enDispSettings.ini"));
    SetSettingsDirectory(QString());
}

TEST(HelpFilesTest, TheManualIsLookedForByNameInThreeFolders)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    // An empty folder gives an empty result.
    EXPECT_TRUE(FindHelp(root).isEmpty());
    QDir(root).mkpath("Help");
    const auto touch = [&](const QString& name) { QFile(root + name).open(QIODevice::WriteOnly); };
    // Each file touched here outranks those found before it: Readme.rtf is lowest, then a "User
    // Manual" document in Help, then User Manual.pdf beside the program, then the named manual in
    // Help. The last one is found under an all-capitals name, so matching ignores case.
    touch("Readme.rtf");
    EXPECT_EQ(FindHelp(root), root + "Readme.rtf");
    touch("Help/Old User Manual.DOC");
    EXPECT_EQ(FindHelp(root), root + "Help/Old User Manual.DOC");
    touch("User Manual.pdf");
    EXPECT_EQ(FindHelp(root), root + "User Manual.pdf");
    touch("Help/CIRCLEWRIGHT USER MANUAL.PDF");
    EXPECT_EQ(FindHelp(root), root + "Help/CIRCLEWRIGHT USER MANUAL.PDF");
}

TEST(AboutBoxTest, ShowsTheBuiltVersionOfTheProgram)
{
    TfrmAbout about;
    // CW_VERSION is a compile-time macro, so this string is joined by the compiler. The box is
    // fixed at the class's Width and Height.
    EXPECT_EQ(about.VersionLine(), "Version 1.0 (build: " CW_VERSION ")");
    EXPECT_EQ(about.size(), QSize(TfrmAbout::Width, TfrmAbout::Height));
    auto* licence = about.findChild<QLabel*>("lblLicence");
    ASSERT_NE(licence, nullptr);
    EXPECT_TRUE(licence->text().contains("GNU General Public License, version 3 or later"));
    about.show();
    QCoreApplication::processEvents();
    // After show and a round of events, the label is at least as tall as its text needs at its
    // current width.
    EXPECT_GE(licence->height(), licence->heightForWidth(licence->width())) << "the licence is not cut off";
}

} // namespace
