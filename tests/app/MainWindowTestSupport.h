#pragma once

#include "app/SettingsFiles.h"
#include "app/mainwindow/TfrmMain.h"
#include "common/ScriptedDialogRunner.h"
#include "common/ScriptedDialogs.h"
#include "app/mainwindow/TAutoSave.h"
#include "settings/GraphFile.h"
#include "settings/TIniFile.h"
#include "view/TEgoNetGraphEx.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The program's main window, shown and activated, with its settings in a folder of the test's
// own and every question and dialog answered by the script.
class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    TEgoNetGraphDisplay& view() { return window.G().Graph(); }
    TEgoNetModel& model() { return view().Model(); }
    QString Path(const QString& name) const { return QDir(dir.path()).absoluteFilePath(name); }
    // A graph file of the given persons, written as the program writes it.
    QString GraphFile(const QString& name, const QStringList& persons)
    {
        TEgoNetModel graph;
        for (int i = 0; i < persons.size(); ++i)
            graph.NewNode({40 + 60 * i, 50}, persons[i]);
        TEgoNetDisplaySettings settings;
        WriteGraphFile(Path(name), TGraphHeader{}, settings, graph);
        return Path(name);
    }
    QStringList Captions(const QString& fileName)
    {
        TGraphHeader header;
        TEgoNetDisplaySettings settings;
        TEgoNetModel graph;
        EXPECT_TRUE(ReadGraphFile(fileName, header, settings, graph));
        QStringList captions;
        for (int i = 0; i < graph.NodeCount(); ++i)
            captions << graph.GetNode(i)->Caption();
        return captions;
    }
    // A recovery copy of the original file that a program which is gone left behind, holding
    // these bytes; its path without the extension.
    QString OrphanCopy(const QByteArray& bytes, const QString& original)
    {
        const QString orphan = RecoveryFolder() + "/recovery-1-1";
        QFile copy(orphan + ".eng");
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
        copy.close();
        TIniFile info(orphan + ".ini");
        info.WriteString("Recovery", "Original", original);
        info.WriteString("Recovery", "Time", "2026-12-01T10:00:00");
        EXPECT_TRUE(info.UpdateFile());
        return orphan;
    }
    // The save dialog's step: the file is typed in and accepted, or the dialog is cancelled.
    void SaveDialogAnswers(const QString& fileName)
    {
        runner.Then([fileName](QDialog& dialog) {
            if (fileName.isEmpty())
                return dialog.reject();
            static_cast<QFileDialog&>(dialog).selectFile(fileName);
            dialog.accept();
        });
    }
    QStringList Questions() const
    {
        QStringList texts;
        for (const auto& message : dialogs.Messages())
            texts << message.Text;
        return texts;
    }
    QAction* Action(const char* name) { return window.findChild<QAction*>(name); }
    // The title as the title bar shows it: the unsaved-changes mark in the place of "[*]".
    QString Title() const
    {
        QString title = window.windowTitle();
        return title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
    }

    // Settings and recovery copies go to the test's folder from before the window is made.
    struct TSettingsIn
    {
        explicit TSettingsIn(const QString& folder) { SetSettingsDirectory(folder); }
        ~TSettingsIn() { SetSettingsDirectory(QString()); }
    };

    QTemporaryDir dir;
    TSettingsIn settingsIn{dir.path()};
    TScriptedDialogs dialogs;
    TScriptedDialogRunner runner;
    TfrmMain window;
};
