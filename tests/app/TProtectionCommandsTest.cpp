/*
 * Tests password protection of networks: protecting, changing and removing the password from the
 * File menu, failed opens and saves, recovery copies and their file modes, the warning before
 * pictures and exports, the password dialog and the private settings folders. Answers to
 * questions, password prompts and save dialogs are queued on dialogs and runner before the step
 * that asks them, and AllAnswersUsed checks that none was left over. Protected files are told by
 * their leading ENGXSAFE, plain ones by ENG10 in their bytes.
 */
#include "MainWindowTestSupport.h"

#include "app/dialogs/TQtUserDialogs.h"
#include "app/dialogs/TfrmPassword.h"
#include "app/mainwindow/TDocumentLock.h"
#include "app/mainwindow/TProtectionCommands.h"
#include "protect/ProtectedGraphFile.h"
#include "view/TGraphDocument.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

using TSave = TfrmMain::TSaveResult;

// Empty when the file cannot be opened, so a missing file fails the byte checks instead of
// throwing.
QByteArray Bytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The permission bits of path, with setuid, setgid and sticky, or 0 when stat fails.
unsigned Mode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0u;
}

class ProtectionTest : public MainWindowTest
{
protected:
    // Finds an action by its text with '&' mnemonics removed; the copy is taken because remove
    // changes the string it is called on.
    QAction& Item(const QString& caption)
    {
        for (QAction* action : window.findChildren<QAction*>())
            if (QString(action->text()).remove('&') == caption)
                return *action;
        // A renamed or missing item fails the test loudly.
        throw std::runtime_error("no menu item " + caption.toStdString());
    }
    // friends.eng of Ann and Bob, opened and then protected by pw as friends.engx.
    void OpenProtected(const QByteArray& password)
    {
        ASSERT_TRUE(window.OpenGraphFile(GraphFile("friends.eng", {"Ann", "Bob"})));
        // The answers are used in this order: the new password, the file to save as, then Answer 1
        // to the question about the plain file.
        dialogs.AnswerPassword(password);
        SaveDialogAnswers(Path("friends.engx"));
        dialogs.Answer(1); // delete the plain file
        Item("Protect With Password...").trigger();
        ASSERT_TRUE(window.Document().Protection());
    }
};

TEST_F(ProtectionTest, ProtectChangeAndRemoveSaveTheNetworkSoAndAFailedOpenChangesNothing)
{
    EXPECT_TRUE(Item("Protect With Password...").isEnabled());
    EXPECT_FALSE(Item("Change Password...").isEnabled());
    OpenProtected("first");
    // The last password question asked for a new password, not for an existing one.
    EXPECT_TRUE(dialogs.PasswordQuestions().constLast().NewPassword);
    EXPECT_EQ(window.CurrentFileName(), Path("friends.engx"));
    EXPECT_EQ(Title(), "  Circlewright 1.0 - friends.engx");
    EXPECT_FALSE(QFile::exists(Path("friends.eng"))) << "the plain file was deleted as asked";
    // The protected file holds no trace of the plain format.
    EXPECT_TRUE(Bytes(Path("friends.engx")).startsWith("ENGXSAFE"));
    EXPECT_FALSE(Bytes(Path("friends.engx")).contains("ENG10"));
    // The menu updates its items when about to show, which is emitted by hand here.
    Q_EMIT window.findChild<QMenu*>("File1")->aboutToShow();
    EXPECT_FALSE(Item("Protect With Password...").isEnabled());
    EXPECT_TRUE(Item("Change Password...").isEnabled() && Item("Remove Password").isEnabled());

    // A new password: the file is saved with it at once; a cancel changes nothing.
    dialogs.AnswerPassword(QByteArray());
    Item("Change Password...").trigger();
    const QByteArray sealedFirst = Bytes(Path("friends.engx"));
    dialogs.AnswerPassword("second");
    Item("Change Password...").trigger();
    // The file is saved again at once with the second password.
    EXPECT_NE(Bytes(Path("friends.engx")), sealedFirst);

    // Three wrong passwords: the open network stays as it was, its protection too.
    model().NewNode({10, 10}, "Cleo");
    view().SetIsChanged(true);
    // Three wrong answers, "Second" differing from the password only by case; after the third the
    // open gives up.
    for (const char* wrong : {"first", "Second", "x"})
        dialogs.AnswerPassword(wrong);
    EXPECT_FALSE(window.OpenGraphFile(Path("friends.engx")));
    EXPECT_EQ(model().NodeCount(), 3);
    EXPECT_TRUE(view().IsChanged());
    EXPECT_TRUE(window.Document().Protection());
    EXPECT_TRUE(Questions().constLast().startsWith("Wrong password")) << Questions().constLast().toStdString();
    dialogs.AnswerPassword("second");
    ASSERT_TRUE(window.OpenGraphFile(Path("friends.engx")));
    // The right password opens the file's two persons, dropping Cleo.
    EXPECT_EQ(model().NodeCount(), 2);

    // Without the password the network is saved plain, as .eng; the protected file stays.
    dialogs.Answer(1);
    SaveDialogAnswers(Path("plain.eng"));
    Item("Remove Password").trigger();
    EXPECT_FALSE(window.Document().Protection());
    EXPECT_TRUE(Bytes(Path("plain.eng")).startsWith("ENG10"));
    EXPECT_EQ(window.CurrentFileName(), Path("plain.eng"));
    EXPECT_TRUE(QFile::exists(Path("friends.engx")));
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(ProtectionTest, ANetworkNeverSavedIsOfferedItsNameAloneAsAProtectedFile)
{
    model().NewNode({10, 10}, "Ann");
    dialogs.AnswerPassword("pw");
    QString offered;
    runner.Then([&offered](QDialog& dialog) {
        if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            offered = field->text();
        dialog.reject();
    });
    Item("Protect With Password...").trigger();
    // The offered name has no folder before it.
    EXPECT_EQ(offered, "Untitled.engx") << "not ./Untitled.engx";
    EXPECT_FALSE(window.Document().Protection());
}

TEST_F(ProtectionTest, ACancelledOrFailedProtectLeavesTheNetworkPlain)
{
    ASSERT_TRUE(window.OpenGraphFile(GraphFile("friends.eng", {"Ann"})));
    dialogs.AnswerPassword("pw");
    // An empty save path cancels the save dialog, which leaves the network unprotected.
    SaveDialogAnswers(QString());
    Item("Protect With Password...").trigger();
    EXPECT_FALSE(window.Document().Protection());
    // A save that fails takes the new key back with it.
    QMenu menu;
    // Commands built on the same window and document, so that the save they use can be replaced.
    TProtectionCommands commands(window, window.Document(), menu, nullptr);
    int saves = 0;
    // The comma operator counts the attempt and then returns false, a failed save.
    commands.SaveTo = [&](const QString&) { return ++saves, false; };
    dialogs.AnswerPassword("pw");
    SaveDialogAnswers(Path("friends.engx"));
    commands.Protect();
    EXPECT_EQ(saves, 1);
    // One save was tried, and on its failure the protection is taken back.
    EXPECT_FALSE(window.Document().Protection());
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(ProtectionTest, RecoveryCopiesAreProtectedPrivateAndRestoredWithThePassword)
{
    OpenProtected("pw");
    TAutoSave& autoSave = window.AutoSave();
    model().NewNode({10, 10}, "Cleo");
    view().SetIsChanged(true);
    // WriteNow writes the recovery copy at once.
    ASSERT_TRUE(autoSave.WriteNow());
    // The copy lives at OwnBase with ".eng" and is protected.
    const QString copy = autoSave.OwnBase() + ".eng";
    EXPECT_TRUE(Bytes(copy).startsWith("ENGXSAFE"));
    // The recovery folder is open to its user alone, each file in it read and written by the user
    // only, and none holds plain data.
    EXPECT_EQ(Mode(RecoveryFolder()), 0700u);
    for (const QString& file : QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden)) {
        EXPECT_EQ(Mode(RecoveryFolder() + "/" + file), 0600u) << file.toStdString();
        EXPECT_FALSE(Bytes(RecoveryFolder() + "/" + file).contains("ENG10")) << file.toStdString();
    }
    // The lock file beside the network is private too.
    EXPECT_EQ(Mode(TDocumentLock::LockFileName(Path("friends.engx"))), 0600u);

    // As if the program had been killed: its copy is another's orphan.
    const QString orphan = OrphanCopy(Bytes(copy), Path("friends.engx"));
    // Answer 2 declines to save the changes before the new network.
    dialogs.Answer(2); // the changes are not saved
    window.NewClick();
    EXPECT_FALSE(window.Document().Protection()) << "a new network has no password";
    // Answer 1 accepts the recovery, then the password unlocks the copy.
    dialogs.Answer(1);
    dialogs.AnswerPassword("pw");
    ASSERT_TRUE(window.OfferRecovery());
    EXPECT_TRUE(dialogs.PasswordQuestions().constLast().Message.contains("friends.engx"))
        << "the question names the network, not its copy";
    // The recovered copy includes Cleo, and the network is protected again.
    EXPECT_EQ(model().NodeCount(), 3);
    EXPECT_TRUE(window.Document().Protection());
    EXPECT_EQ(window.Save1Click(), TSave::Saved);
    EXPECT_TRUE(Bytes(Path("friends.engx")).startsWith("ENGXSAFE"));
    // Saving removes the orphan's copy.
    EXPECT_FALSE(QFile::exists(orphan + ".eng"));
}

TEST_F(ProtectionTest, ARecoveryCopyOutlivesARefusedSaveAndGoesWithTheChangesDiscarded)
{
    OpenProtected("pw");
    model().NewNode({10, 10}, "Cleo");
    view().SetIsChanged(true);
    ASSERT_TRUE(window.AutoSave().WriteNow());
    // Recovery copies are the recovery-* files ending in .eng or .ini; a protected network's copy
    // has two.
    const auto copies = [] {
        return QDir(RecoveryFolder()).entryList({"recovery-*"}, QDir::Files | QDir::Hidden).filter(QRegularExpression("\\.(eng|ini)$"));
    };
    EXPECT_EQ(copies().size(), 2);
    // A folder of that name stands in the way, so saving there fails.
    ASSERT_TRUE(QDir().mkpath(Path("refused.engx/in-the-way")));
    EXPECT_FALSE(window.SaveGraphTo(Path("refused.engx")));
    EXPECT_EQ(copies().size(), 2) << "the changes are not saved: their copy stays";
    dialogs.Answer(2); // do not save them
    window.NewClick();
    // Discarding the changes through New removes both copy files.
    EXPECT_TRUE(copies().isEmpty()) << copies().join(' ').toStdString();
}

TEST_F(ProtectionTest, PicturesAndExportsWarnOnceBeforeTheyLeaveTheProtection)
{
    OpenProtected("pw");
    // Answer 2 cancels at the warning, so no picture dialog opens.
    dialogs.Answer(2);
    window.tbSaveImageClick();
    EXPECT_EQ(runner.Shown(), 1) << "no picture dialog after Cancel, only the one that protected";
    // Answer 1 goes on past the warning; the empty path then cancels the picture dialog.
    dialogs.Answer(1);
    SaveDialogAnswers(QString());
    window.tbSaveImageClick();
    SaveDialogAnswers(QString());
    window.tbSaveImageClick();
    // Three dialogs: the save dialog when protecting and the two picture dialogs.
    EXPECT_EQ(runner.Shown(), 3);
    // The warning comes back after the cancel but not after the user has gone on once.
    EXPECT_EQ(Questions().filter("what you export").size(), 2) << "asked until the user goes on";
}

TEST(PasswordDialog, OffersOkOnlyForAPasswordTypedTheSameTwiceAndHandsItOverOnce)
{
    // New password mode: password and repeat fields, and OK only while they match.
    TfrmPassword dialog({"Protect With Password", "Choose a password", "", true});
    auto* password = dialog.findChild<QLineEdit*>("edPassword");
    auto* repeat = dialog.findChild<QLineEdit*>("edRepeat");
    auto* ok = dialog.findChild<QPushButton*>("btnOK");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(ok->isEnabled());
    password->setText(QString::fromUtf8("pÃ¤ss"));
    repeat->setText("pass");
    EXPECT_FALSE(ok->isEnabled());
    repeat->setText(QString::fromUtf8("pÃ¤ss"));
    EXPECT_TRUE(ok->isEnabled());
    QByteArray taken;
    // The callback receives the typed text as UTF-8 bytes, and both fields are cleared afterwards.
    dialog.TakePassword([&](QByteArrayView typed) { taken = typed.toByteArray(); });
    EXPECT_EQ(taken, "pÃ¤ss");
    EXPECT_TRUE(password->text().isEmpty() && repeat->text().isEmpty());

    // Asking for the password of a file: one field, and a cancel hands nothing over.
    TScriptedDialogRunner runner;
    // Asking for a file's password shows one field and the problem text passed in.
    runner.Then([](QDialog& shown) {
        EXPECT_FALSE(shown.findChild<QLineEdit*>("edRepeat")->isVisibleTo(&shown));
        EXPECT_EQ(shown.findChild<QLabel*>("lblProblem")->text(), "Wrong password. Try again.");
        shown.findChild<QLineEdit*>("edPassword")->setText("x");
        shown.reject();
    });
    TQtUserDialogs qt;
    bool called = false;
    // A cancel makes AskPassword return false without calling the callback, though a password was
    // typed.
    EXPECT_FALSE(qt.AskPassword({"Protected Network", "open", "Wrong password. Try again.", false},
                                [&](QByteArrayView) { called = true; }));
    EXPECT_FALSE(called);
}

TEST(PrivateFiles, SettingsFoldersAndFilesAreTheUsersAlone)
{
    QTemporaryDir dir;
    const QString user = dir.filePath("config/Circlewright");
    // Getting the path makes the user's settings folder, and any missing folder above it, with
    // mode 0700.
    const QString ini = SettingsFilePathIn(dir.filePath("no-program-here"), user, "Circlewright.ini");
    EXPECT_EQ(Mode(dir.filePath("config")), 0700u) << "folders made on the way are private too";
    EXPECT_EQ(Mode(user), 0700u);
    TIniFile settings(ini);
    settings.WriteString("Recent", "File1", "/home/me/friends.engx");
    // The written settings file gets mode 0600.
    ASSERT_TRUE(settings.UpdateFile());
    EXPECT_EQ(Mode(ini), 0600u);
    // A folder of ours that others could enter is closed to them.
    ASSERT_EQ(::chmod(QFile::encodeName(user).constData(), 0755), 0);
    // Asking again for a path in the same folder tightens its mode from 0755 back to 0700.
    SettingsFilePathIn(dir.filePath("no-program-here"), user, "enDispSettings.ini");
    EXPECT_EQ(Mode(user), 0700u);
}

} // namespace
