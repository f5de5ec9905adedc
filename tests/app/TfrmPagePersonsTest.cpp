/*
 * Drives the persons page through its own widgets. Tests check people by clicking their name cells
 * in the grid, type into the form as a user would, commit, and then read captions and attributes
 * back from the graph's model. The fixture writes a program ini with two schools into a temporary
 * settings directory, creates two persons and attaches the page to the graph before any test body
 * runs. Dialogs and message boxes are answered by scripted objects, and mailto addresses go to a
 * slot object, so no test waits for a person.
 */
#include "app/pages/TfrmPagePersons.h"

#include "app/SettingsFiles.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "common/ScriptedDialogRunner.h"
#include "common/ScriptedDialogs.h"
#include "contact/ContactTestSupport.h"
#include "model/ModelConstants.h"
#include "protect/TProtection.h"
#include "settings/TIniFile.h"
#include "view/TEgoNetGraphEx.h"

#include <QBuffer>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Receives the addresses the page hands to the desktop.
class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Every address handed to Open, in the order received; the e-mail test expects exactly one,
    // because the invalid attempt is refused before any address is built.
    QList<QUrl> Urls;

public Q_SLOTS:
    // Invoked by name by QDesktopServices::setUrlHandler, so the address is recorded instead of
    // being opened by a mail program.
    void Open(const QUrl& url) { Urls << url; }
};

class PersonsPageTest : public ::testing::Test
{
protected:
    PersonsPageTest()
    {
        // Points the program's settings into the temporary directory, so the ini written below and
        // every later write by the page land there and not in the user's settings.
        SetSettingsDirectory(dir.path());
        TIniFile ini(ProgramIniPath());
        // Two schools with empty values: the school combo lists this section's keys, and the Enter
        // test expects Yale to be added after them.
        ini.WriteString("Schools", "Harvard", "");
        ini.WriteString("Schools", "Oxford", "");
        ini.UpdateFile();
        // A three-word caption: splitting it at the first space gives first name Ann and last name
        // Lee Smith, as the first test and the last test in the namespace expect.
        ann = model().NewNode({50, 50}, "Ann Lee Smith");
        bob = model().NewNode({150, 50}, "Bob");
        // Attached after both persons exist, so the grid lists them and each gets the standard
        // keys such as name_first and cellphone.
        page.AttachGraph(&host);
        page.show();
    }
    // Clears the settings directory in the destructor body, which runs before dir is destroyed, so
    // nothing later writes into a deleted folder.
    ~PersonsPageTest() override { SetSettingsDirectory(QString()); }

    TEgoNetModel& model() { return host.Graph().Model(); }
    template <typename Widget = QLineEdit>
    Widget* Control(const char* name)
    {
        // A missing widget records a failure but still returns null, so a misspelt name fails the
        // test rather than being skipped.
        Widget* widget = page.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // A click on the person's name, as the user checks or unchecks it.
    void ClickName(const TOrganizedNode* person)
    {
        TListGrid& grid = page.Grid();
        // The row is found by the person's ID, not by position, because filtering and new persons
        // change the row order.
        const int row = FindRowByID(grid, person->ID, 1);
        const QRect cell = grid.CellRect(1, row);
        // A real mouse click on the centre of the name cell, so the page's own click handling
        // toggles the check.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }
    void Type(const char* field, const QString& text)
    {
        // Typed over, as the user does: only typing counts as a change.
        QLineEdit* edit = Control(field);
        // Select-all then Backspace clears the field through key events. Because of this, an empty
        // text still counts as a typed change.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    QString Value(const TOrganizedNode* person, const QString& key)
    {
        QString value;
        // Reads through an out parameter; value starts empty before the read.
        person->Attributes.GetValue(key, value);
        return value;
    }

    // Declared first, so it is created before host and page and destroyed after them.
    QTemporaryDir dir;
    TEgoNetGraphEx host;
    TfrmPagePersons page;
    TOrganizedNode* ann;
    TOrganizedNode* bob;
};

TEST_F(PersonsPageTest, OnePersonLoadsSplitsItsCaptionAndStoresItBack)
{
    QList<TEgoNetObject*> focused;
    // Records each person the page reports as focused; one click on Ann must report her exactly
    // once.
    page.OnPersonFocused = [&](QObject*, TEgoNetObject* person) { focused << person; };
    ann->Attributes.SetValue("email", "ann.lee.smith@a-long-name.example.org");
    ClickName(ann);
    EXPECT_EQ(focused, QList<TEgoNetObject*>{ann});
    // Cursor position 0 means the long address is scrolled to its start and not to its end.
    EXPECT_EQ(Control("edEMail")->cursorPosition(), 0) << "a long value shows its beginning";
    EXPECT_EQ(Control("edFirstName")->text(), "Ann");
    EXPECT_EQ(Control("edLastName")->text(), "Lee Smith");
    EXPECT_TRUE(ann->Selected());
    // Cleared so that the IsChanged check below proves the edit set the flag, not the load.
    host.Graph().SetIsChanged(false);

    Type("edEMail", "ann@example.org");
    // Checking Bob as well stores Ann's typed address at once, with no CommitEdits call, before
    // the form switches to both persons.
    ClickName(bob);
    EXPECT_EQ(ann->Caption(), "Ann Lee Smith");
    EXPECT_EQ(Value(ann, "email"), "ann@example.org");
    EXPECT_TRUE(host.Graph().IsChanged());

    // Emptying both names empties the caption; the grid shows it.
    ClickName(bob);
    Type("edFirstName", "");
    Type("edLastName", "");
    page.CommitEdits();
    EXPECT_EQ(ann->Caption(), "");
    // The grid's name column is refreshed with the new empty caption, not left showing the old
    // one.
    EXPECT_EQ(page.Grid().Cell(1, FindRowByID(page.Grid(), ann->ID, 1)), "");
}

TEST_F(PersonsPageTest, GroupModeShowsSharedValuesAndWritesOnlyWhatWasTyped)
{
    ann->Attributes.SetValue("sex", "male");
    bob->Attributes.SetValue("sex", "female");
    ann->Attributes.SetValue("education", "MIT");
    bob->Attributes.SetValue("education", "MIT");
    ClickName(ann);
    ClickName(bob);
    // With two persons checked, the full-name label shows the group text instead of a name.
    EXPECT_EQ(Control<QLabel>("lbFullName")->text(), "group mode...");
    // Sex differs between the two persons, so its combo is blank; both have the same education, so
    // MIT is shown even though the school list lacks it.
    EXPECT_EQ(Control<QComboBox>("cbSex")->currentText(), "");
    EXPECT_EQ(Control<QComboBox>("cbSchools")->currentText(), "MIT") << "a value missing from the list still shows";
    Type("edEMail", "team@example.org");
    page.CommitEdits();
    EXPECT_EQ(Value(ann, "email"), "team@example.org");
    EXPECT_EQ(Value(bob, "email"), "team@example.org");
    // Only the typed e-mail is written to both persons: sex keeps each person's own value and
    // Bob's caption stays, because the name fields were not typed.
    EXPECT_EQ(Value(ann, "sex"), "male");
    EXPECT_EQ(Value(bob, "sex"), "female");
    EXPECT_EQ(Value(bob, "education"), "MIT");
    EXPECT_EQ(bob->Caption(), "Bob");

    // In group mode, typing only a first name gives both persons the caption Max; the untyped last
    // name adds nothing.
    Type("edFirstName", "Max");
    page.CommitEdits();
    EXPECT_EQ(ann->Caption(), "Max");
    EXPECT_EQ(bob->Caption(), "Max");

    // Unchecking one of two switches to single mode for the other.
    ClickName(ann);
    // EditedPersons holds the persons the form now edits; after the uncheck that is Bob alone.
    EXPECT_EQ(page.EditedPersons(), QList<TOrganizedNode*>{bob});
    EXPECT_EQ(Control<QLabel>("lbFullName")->text(), "Max");
}

TEST_F(PersonsPageTest, FavouriteMoviesBecomeAnAttributeOnlyWhenSomebodyHasSome)
{
    const auto hasMovies = [this] {
        QStringList names;
        model().NodeAttrNames(names);
        return names.contains("movies");
    };
    ClickName(ann);
    // Changing only the first name rebuilds the caption from the new first name and the unchanged
    // last name.
    Type("edFirstName", "Anna");
    page.CommitEdits();
    EXPECT_EQ(ann->Caption(), "Anna Lee Smith");
    EXPECT_FALSE(hasMovies()) << "the empty field made no attribute";

    // A network whose persons all hold an empty one, as a network saved so may.
    for (TOrganizedNode* person : {ann, bob})
        person->Attributes.AddAttribute("movies", "na");
    // After re-attaching, the model lists no movies attribute, so a key that every person holds
    // only as na is not kept.
    page.AttachGraph(&host);
    EXPECT_FALSE(hasMovies());

    ClickName(bob);
    Type("edMovies", "Heat");
    page.CommitEdits();
    // Attached again to show that the stored value survives a reload, while Ann, who had nothing
    // typed for her, reads na.
    page.AttachGraph(&host);
    EXPECT_EQ(Value(bob, "movies"), "Heat");
    EXPECT_EQ(Value(ann, "movies"), "na");
}

TEST_F(PersonsPageTest, GroupModeGivesEveryPersonTheKeysItStores)
{
    TOrganizedNode* carla = model().NewNode({250, 50}, "Carla");
    // Carla was created after the fixture attached the page, so the page is attached again to list
    // her.
    page.AttachGraph(&host);
    ClickName(ann);
    ClickName(bob);
    Type("edMovies", "Alien");
    page.CommitEdits();
    EXPECT_EQ(Value(ann, "movies"), "Alien");
    EXPECT_EQ(Value(bob, "movies"), "Alien");
    EXPECT_EQ(Value(carla, "movies"), "na") << "a person not edited gets the new key too";
    QStringList edited;
    QStringList other;
    bob->Attributes.GetNames(edited);
    carla->Attributes.GetNames(other);
    // After a group store, an edited person and an unedited one hold the same key names.
    EXPECT_EQ(edited, other);
}

TEST_F(PersonsPageTest, StayInTouchFieldsLoadStoreInGroupModeAndTakeTheLocalesDates)
{
    ann->Attributes.SetValue("birthday_day", "29");
    ann->Attributes.SetValue("last_contact", "2027-01-20");
    ann->Attributes.SetValue("keep_in_touch", "every month");
    ClickName(ann);
    EXPECT_EQ(Control<QComboBox>("cbDay")->currentText(), "29");
    // The day combo holds 31 entries.
    EXPECT_EQ(Control<QComboBox>("cbDay")->count(), 31);
    EXPECT_EQ(Control("edLastContact")->text(), "2027-01-20");
    EXPECT_EQ(Control<QComboBox>("cbKeepInTouch")->currentText(), "every month");

    // Both persons: the date typed the way a German desktop writes it is kept as YYYY-MM-DD.
    ClickName(bob);
    EXPECT_EQ(Control("edLastContact")->text(), "") << "the two differ";
    // The default locale is remembered and restored after the commit, because setDefault changes
    // it for the whole process.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Type("edLastContact", "14.03.2027");
    // 14.03.2027 matches the German short date format, so it parses and the hint stays hidden.
    EXPECT_TRUE(Control<QLabel>("lbLastContactHint")->isHidden());
    page.CommitEdits();
    QLocale::setDefault(previous);
    EXPECT_EQ(Value(ann, "last_contact"), "2027-03-14");
    EXPECT_EQ(Value(bob, "last_contact"), "2027-03-14");
    EXPECT_EQ(Value(ann, "keep_in_touch"), "every month") << "left empty in group mode";
    // Bob never had a birthday day; in group mode only typed fields are written, so his stays na.
    EXPECT_EQ(Value(bob, "birthday_day"), "na");

    // Text that is no date says so, and is kept as typed: nothing typed is lost.
    Type("edLastContact", "after Easter");
    // The hint quotes the rejected text, and the commit below still stores it unchanged.
    EXPECT_FALSE(Control<QLabel>("lbLastContactHint")->isHidden());
    EXPECT_TRUE(Control<QLabel>("lbLastContactHint")->text().contains("\"after Easter\" is not a date"));
    page.CommitEdits();
    EXPECT_EQ(Value(bob, "last_contact"), "after Easter");
}

TEST_F(PersonsPageTest, StayInTouchContactedTodayStoresTheLocalDateForTheCheckedPersonsAtOnce)
{
    // A minute before midnight by the local clock, whatever the time zone.
    const TClockAt clock(QDateTime(QDate(2027, 3, 1), QTime(23, 59)));
    auto* contacted = page.findChild<QPushButton*>("btnContactedToday");
    // The button is disabled until somebody is checked.
    EXPECT_FALSE(contacted->isEnabled()) << "nobody checked";
    ClickName(ann);
    ClickName(bob);
    // Cleared so that the IsChanged check below shows that the button itself marked the network as
    // changed.
    host.Graph().SetIsChanged(false);
    // The button fills the date field and writes the date straight to both checked persons.
    contacted->click();
    EXPECT_EQ(Control("edLastContact")->text(), "2027-03-01");
    EXPECT_EQ(Value(ann, "last_contact"), "2027-03-01") << "stored without waiting for a commit";
    EXPECT_EQ(Value(bob, "last_contact"), "2027-03-01");
    EXPECT_EQ(Value(ann, "sex"), "na") << "the rest of the form as it was";
    // The button leaves the form unmodified, so no later commit rewrites the other fields.
    EXPECT_FALSE(page.FormModified());
    EXPECT_TRUE(host.Graph().IsChanged());
}

TEST_F(PersonsPageTest, StoringAPersonKeepsAnEducationMissingFromTheList)
{
    ann->Attributes.SetValue("education", "MIT");
    ClickName(ann);
    Type("edEMail", "ann@example.org");
    // A commit after editing only the e-mail must leave education as MIT, even though MIT is not
    // an entry in the school list.
    page.CommitEdits();
    EXPECT_EQ(Value(ann, "education"), "MIT");
}

TEST_F(PersonsPageTest, EnterMovesToTheNextFieldAndKeepsNewSchools)
{
    ClickName(ann);
    // Return in the year combo moves focus to the next field, the schools combo, instead of
    // triggering a default button.
    QTest::keyClick(Control<QComboBox>("cbYear"), Qt::Key_Return);
    EXPECT_EQ(page.focusWidget(), Control<QComboBox>("cbSchools"));
    QTest::keyClick(Control("edEMail"), Qt::Key_Return);
    EXPECT_EQ(page.focusWidget(), Control("edHomePhone_Area"));

    QComboBox* schools = Control<QComboBox>("cbSchools");
    schools->setEditText("Yale");
    // A school confirmed with Return is appended to the ini's Schools section after the fixture's
    // two, and focus moves on to the work combo.
    QTest::keyClick(schools, Qt::Key_Return);
    EXPECT_EQ(TIniFile(ProgramIniPath()).ReadSection("Schools"), QStringList({"Harvard", "Oxford", "Yale"}));
    EXPECT_EQ(page.focusWidget(), Control<QComboBox>("cbWork"));
}

TEST_F(PersonsPageTest, EducationAndWorkStaySortedInTheListAndInTheFile)
{
    // A list edited by hand, in no order; a locale whose order differs from that of the letter codes.
    const QLocale locale;
    // In the expected order below, case is ignored and numbers compare by value: cook follows
    // Baker, and Grade 9 precedes grade 10 although "1" sorts before "9".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Restores the process-wide locale even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&locale] { QLocale::setDefault(locale); });
    TIniFile ini(ProgramIniPath());
    for (const char* work : {"Zookeeper", "grade 10 teacher", "Baker", "Grade 9 teacher"})
        ini.WriteString("Work", work, "");
    ini.UpdateFile();
    const auto items = [this](const char* name) {
        const auto* combo = Control<QComboBox>(name);
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    const auto enter = [this](const char* name, const QString& text) {
        auto* combo = Control<QComboBox>(name);
        combo->setEditText(text);
        QTest::keyClick(combo, Qt::Key_Return);
    };

    ClickName(ann);
    EXPECT_EQ(items("cbWork"), QStringList({"Baker", "Grade 9 teacher", "grade 10 teacher", "Zookeeper"}));
    enter("cbWork", "cook");
    const QStringList work{"Baker", "cook", "Grade 9 teacher", "grade 10 teacher", "Zookeeper"};
    EXPECT_EQ(items("cbWork"), work);
    EXPECT_EQ(TIniFile(ProgramIniPath()).ReadSection("Work"), work);

    // Once mit is in the list, MIT is treated as a duplicate regardless of case and is not added;
    // Ecole with an acute accent sorts before Harvard.
    enter("cbSchools", "mit");
    enter("cbSchools", "\u00C9cole Polytechnique");
    enter("cbSchools", "MIT");
    const QStringList schools{"\u00C9cole Polytechnique", "Harvard", "mit", "Oxford"};
    EXPECT_EQ(items("cbSchools"), schools);
    EXPECT_EQ(TIniFile(ProgramIniPath()).ReadSection("Schools"), schools);

    ClickName(bob);
    // Another person's form rebuilds its lists and shows them in the same sorted order.
    EXPECT_EQ(items("cbSchools"), schools) << "the next person's form reads the same order";
    EXPECT_EQ(items("cbWork"), work);
}

TEST_F(PersonsPageTest, NewPersonTwiceAndDeletePersons)
{
    // Two new persons are placed at the same position with different captions; the newest becomes
    // the only edited person and NamesChanged is set.
    page.btnNewPersonClick();
    page.btnNewPersonClick();
    ASSERT_EQ(model().NodeCount(), 4);
    TOrganizedNode* first = model().GetNode(2);
    TOrganizedNode* second = model().GetNode(3);
    EXPECT_EQ(first->Position, second->Position);
    EXPECT_NE(first->Caption(), second->Caption());
    EXPECT_EQ(page.EditedPersons(), QList<TOrganizedNode*>{second});
    EXPECT_TRUE(page.NamesChanged);

    TScriptedDialogs questions;
    // Answers are used in order: after the first delete the count stays at 4, after the second one
    // person is gone.
    questions.Answer(2);
    questions.Answer(1);
    page.btnDeleteClick();
    // The confirmation question quotes the caption of the person about to be deleted.
    EXPECT_EQ(questions.Messages().at(0).Text, "Delete \"" + second->Caption() + "\"?");
    EXPECT_EQ(model().NodeCount(), 4);
    page.btnDeleteClick();
    EXPECT_EQ(model().NodeCount(), 3);
    // The grid has one more row than there are persons: three persons give four rows, as the
    // filter test's two and three rows also show.
    EXPECT_EQ(page.Grid().RowCount(), 4);
    EXPECT_TRUE(page.EditedPersons().isEmpty());
}

TEST_F(PersonsPageTest, APersonDeletedElsewhereIsNeverTouched)
{
    ClickName(ann);
    Type("edEMail", "ann@example.org");
    // Ann is deleted from the model while she is still being edited; the commit must skip her, and
    // the next click must not list her as edited.
    model().DeleteNode(ann);
    page.CommitEdits();
    ClickName(bob);
    EXPECT_EQ(page.EditedPersons(), QList<TOrganizedNode*>{bob});
}

TEST_F(PersonsPageTest, FilterThenShowAllKeepsTheChecks)
{
    ann->Attributes.SetValue("sex", "female");
    bob->Attributes.SetValue("sex", "male");
    ClickName(ann);
    TScriptedDialogRunner runner;
    // The scripted step runs in the next dialog the page opens: it picks Sex, unchecks male in the
    // value list and confirms, so only women stay listed.
    runner.Then([](QDialog& dialog) {
        dialog.findChild<QComboBox*>("cbAttribute")->setCurrentText("Sex");
        TListGrid& values = *dialog.findChild<TListGrid*>("asgAttrVal");
        SetCheck(values, false, FindRowByText(values, "male", 1), 0);
        dialog.findChild<QPushButton*>("btnOK")->click();
    });
    // Pressing the filter label opens that dialog; afterwards the grid holds one row beyond the
    // first row, which is Ann's.
    QTest::mousePress(Control<QLabel>("lbFilter"), Qt::LeftButton);
    ASSERT_EQ(page.Grid().RowCount(), 2) << "only Ann is listed";
    EXPECT_TRUE(IsChecked(page.Grid(), 1, 0));
    // Showing everyone again brings Bob back unchecked, while Ann keeps the check she had before
    // the filter.
    QTest::mouseClick(Control<QLabel>("lbShowAll"), Qt::LeftButton);
    ASSERT_EQ(page.Grid().RowCount(), 3);
    EXPECT_TRUE(IsChecked(page.Grid(), FindRowByID(page.Grid(), ann->ID, 1), 0));
    EXPECT_FALSE(IsChecked(page.Grid(), FindRowByID(page.Grid(), bob->ID, 1), 0));
}

TEST_F(PersonsPageTest, PicturesThatCannotBeReadAreReportedAndChangeNothing)
{
    ClickName(ann);
    const QString broken = dir.filePath("broken.jpg");
    // A .jpg file with text in it: the extension suggests a picture, but no reader can decode it.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    TScriptedDialogRunner runner;
    TScriptedDialogs messages;
    runner.Then([&](QDialog& dialog) {
        // Picks the broken file in the file dialog and accepts, as the user would.
        static_cast<QFileDialog&>(dialog).selectFile(broken);
        dialog.accept();
    });
    QTest::mouseClick(Control<QLabel>("lbAddPhoto"), Qt::LeftButton);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Kind, TMessageKind::Warning);
    // The failed load leaves the form unmodified, so a later commit has nothing to store.
    EXPECT_FALSE(page.FormModified());
}

TEST_F(PersonsPageTest, PicturesOfEveryCommonKindBecomeThePhotoAndOtherFilesKeepIt)
{
    ClickName(ann);
    QImage photo(30, 20, QImage::Format_ARGB32);
    photo.fill(qRgb(200, 40, 20));
    // A single transparent corner pixel, used to check that transparency is flattened onto white.
    photo.setPixel(0, 0, qRgba(0, 0, 0, 0));
    ASSERT_TRUE(photo.save(dir.filePath("photo.png")));
    QFile notes(dir.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write("not a picture") > 0);
    notes.close();
    TScriptedDialogRunner runner;
    TScriptedDialogs messages;
    const auto addPhoto = [&](const QString& name) {
        runner.Then([&, name](QDialog& dialog) {
            // Every readable kind is offered at once.
            const QString filter = static_cast<QFileDialog&>(dialog).selectedNameFilter();
            EXPECT_TRUE(filter.startsWith("All pictures (") && filter.contains("*.png") && filter.contains("*.jpeg"))
                << filter.toStdString();
            static_cast<QFileDialog&>(dialog).selectFile(dir.filePath(name));
            dialog.accept();
        });
        QTest::mouseClick(Control<QLabel>("lbAddPhoto"), Qt::LeftButton);
        // A commit follows each attempt, so the model holds whatever the form has after it.
        page.CommitEdits();
    };
    addPhoto("photo.png");
    EXPECT_TRUE(messages.Messages().isEmpty());
    const QString pngID = ann->ImageID;
    // A photo that loads replaces the no-image ID.
    EXPECT_NE(pngID, kNoImageID);
    const QImage stored = ann->Image.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(stored.pixel(5, 5), qRgb(200, 40, 20));
    EXPECT_EQ(stored.pixel(0, 0), qRgb(255, 255, 255)); // transparent parts become white

    // Another kind of file: the photo stays, and the message says why and what can be read.
    addPhoto("notes.txt");
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Kind, TMessageKind::Warning);
    EXPECT_TRUE(messages.Messages()[0].Text.startsWith(
        "\"notes.txt\" is not a picture that can be read, so the photo stays as it was. Pictures are read from "
        "files ending in .bmp, "));
    EXPECT_EQ(ann->ImageID, pngID);
    EXPECT_EQ(ann->Image.convertToFormat(QImage::Format_RGB32), stored);

    // A picture of 20,000 x 20,000 pixels is refused by its header, at once and saying why: a small
    // JPEG whose header claims that size.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && QImage(8, 8, QImage::Format_RGB32).save(&buffer, "JPEG"));
    // Finds the baseline frame marker; it cannot be at offset 0, where the start-of-image marker
    // is.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    // Per the JPEG frame header, after the marker come 2 length bytes and 1 precision byte, so
    // offset 5 holds the height and offset 7 the width, both 16-bit big-endian.
    qToBigEndian<quint16>(20000, jpeg.data() + frame + 5);
    qToBigEndian<quint16>(20000, jpeg.data() + frame + 7);
    QFile huge(dir.filePath("huge.jpg"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.write(jpeg) == jpeg.size());
    huge.close();
    addPhoto("huge.jpg");
    // The oversize picture adds a second warning, and the PNG photo's ID stays.
    ASSERT_EQ(messages.Messages().size(), 2);
    EXPECT_EQ(messages.Messages()[1].Text, "The picture \"huge.jpg\" is too large (20000 x 20000 pixels), so the photo "
                                           "stays as it was. Make it smaller with a picture editor first.");
    EXPECT_EQ(ann->ImageID, pngID);
}

TEST_F(PersonsPageTest, SendEMailChecksTheAddress)
{
    TUrlCatcher catcher;
    // Sends mailto addresses to the catcher's Open slot. It is unset before the asserts, so a
    // failed ASSERT does not leave the handler installed.
    QDesktopServices::setUrlHandler("mailto", &catcher, "Open");
    TScriptedDialogs messages;
    Type("edEMail", " ann.example.org ");
    // The address has no @, so it is refused with a message, and the field is left trimmed of its
    // spaces.
    QTest::mouseClick(Control<QLabel>("lbSendEMail"), Qt::LeftButton);
    EXPECT_EQ(messages.Messages().at(0).Text, "Please enter valid e-mail address.");
    EXPECT_EQ(Control("edEMail")->text(), "ann.example.org");
    Type("edEMail", "ann@example.org");
    QTest::mouseClick(Control<QLabel>("lbSendEMail"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("mailto");
    ASSERT_EQ(catcher.Urls.size(), 1);
    // The address goes into a mailto URL with a fixed subject and an empty body.
    EXPECT_EQ(catcher.Urls[0].toString(), "mailto:ann@example.org?subject=Message from Circlewright&body=");
}

TEST_F(PersonsPageTest, AttachingAGraphGivesEveryPersonTheStandardKeysAndAnEmptyForm)
{
    // Set when the fixture attached the graph: the names are split from the captions, and the
    // other standard keys read na.
    EXPECT_EQ(Value(bob, "name_first"), "Bob");
    EXPECT_EQ(Value(bob, "cellphone"), "na");
    EXPECT_EQ(Value(ann, "name_last"), "Lee Smith");
    ClickName(ann);
    // Attaching again clears every check and empties the form.
    page.AttachGraph(&host);
    EXPECT_EQ(CountChecked(page.Grid(), 0), 0);
    EXPECT_EQ(Control("edFirstName")->text(), "");
}

} // namespace

TEST_F(PersonsPageTest, AProtectedNetworksPhotoIsShownInsideTheProgramNotThroughAFile)
{
    // With protection set on the network, a double click on the photo must show it in a window of
    // the program rather than write default.bmp to the temporary folder.
    host.Graph().Protection = TProtection::Create(TSecret::CopyOf("pw"), TKdfParams{1, 8});
    ann->Image = QImage(12, 9, QImage::Format_RGB32);
    ann->Image.fill(qRgb(10, 120, 200));
    ann->ImageID = "00C0FFEE";
    ClickName(ann);
    const QString handedOver = TemporaryFilePath("default.bmp");
    // Removed first, so its absence afterwards shows that nothing was written.
    QFile::remove(handedOver);
    QTest::mouseDClick(Control<QLabel>("imgPerson"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(handedOver)) << "no plain copy for a viewer";
    QDialog* shown = nullptr;
    // The viewer is found as a visible child dialog that holds a scroll area; its label's pixmap
    // must have the photo's 12 x 9 size.
    for (QDialog* window : page.findChildren<QDialog*>())
        if (window->isVisible() && window->findChild<QScrollArea*>())
            shown = window;
    ASSERT_NE(shown, nullptr) << "the photo in a window of the program";
    EXPECT_EQ(shown->findChild<QLabel*>()->pixmap().size(), QSize(12, 9));
    shown->close();
}

#include "TfrmPagePersonsTest.moc"
