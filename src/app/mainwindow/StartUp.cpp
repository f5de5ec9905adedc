#include "app/mainwindow/StartUp.h"

#include "app/SettingsFiles.h"
#include "app/dialogs/TQtUserDialogs.h"
#include "app/mainwindow/TDisplayConnection.h"
#include "app/mainwindow/TApplication.h"
#include "app/mainwindow/TTerminationSignals.h"
#include "app/mainwindow/TfrmMain.h"
#include "model/FontFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include <csignal>

int RunCirclewright(int argc, char** argv)
{
    // Beyond a limit on file sizes a write fails and the save says why; by default the program
    // would be ended there, with the user's work.
    std::signal(SIGXFSZ, SIG_IGN);
    TDisplayConnection display(argc, argv, std::chrono::seconds(10));
    if (!display.Reached())
        return 1;
    // The settings folder is found through the application object, so it comes first.
    TApplication app(argc, argv);
    // Desktops match the window with its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.circlewright.Circlewright"));
    display.Release();
    RestoreFromTemplate(QStringLiteral("Circlewright.in_"), QStringLiteral("Circlewright.ini"));
    RestoreFromTemplate(QStringLiteral("enDispSettings.in_"), QStringLiteral("enDispSettings.ini"));
    LoadFontFiles();

    TfrmMain window;
    const TTerminationSignals ending([&window] { window.EndWithoutQuestions(); });
    TQtUserDialogs dialogs(&window);
    IUserDialogs* const previous = SetUserDialogs(&dialogs);
    window.show();

    // Once the window is up: work a crash left unsaved is offered first; otherwise a graph file
    // named on the command line (a file manager opening it) opens.
    const QStringList arguments = app.arguments().mid(1);
    const QString fileName = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).absoluteFilePath();
    QTimer::singleShot(0, &window, [&window, fileName] {
        if (window.OfferRecovery() || fileName.isEmpty())
            return;
        if (!window.OpenGraphFile(fileName) && !QFileInfo::exists(fileName))
            UserDialogs().Show(QStringLiteral("Cannot load file:  ") + fileName, TMessageKind::Information);
    });
    const int result = app.exec();
    SetUserDialogs(previous);
    return result;
}

bool RestoreFromTemplate(const QString& templateName, const QString& targetName)
{
    const QString target = SettingsFilePath(targetName);
    const QString templateFile = QFileInfo(target).dir().filePath(templateName);
    if (QFileInfo::exists(target))
        QFile::remove(templateFile);
    else if (QFileInfo::exists(templateFile))
        QFile::rename(templateFile, target);
    return QFileInfo::exists(target);
}
