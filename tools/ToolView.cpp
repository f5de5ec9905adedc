/*
 * Lets the command-line verbs reuse the program's own opening and saving of graph files without a
 * user. While one of its calls runs, a TToolDialogs answers the program's questions: it keeps the
 * first warning or error as the failure and sends other messages to standard error.
 * TakePasswordFile must run before any file is opened, because it removes --password-file from the
 * arguments and stores the password. AskPassword, UnlockForTool and ProtectionForWriting read that
 * stored password later. OpenGraph, SaveGraph and UnlockForTool raise EToolError with the
 * collected problem when the program's call fails.
 */
#include "ToolView.h"

#include "protect/ProtectedGraphFile.h"
#include "protect/TProtection.h"
#include "view/TGraphDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <optional>
#include <utility>

namespace {

// The password of --password-file, in locked memory for the run of the tool.
std::optional<TSecret>& ToolPassword()
{
    // Function-local static, so it lives until the program ends; it stays empty until
    // TakePasswordFile assigns it.
    static std::optional<TSecret> password;
    return password;
}

} // namespace

QSize ParseViewSize(const QString& value)
{
    // Anchored, with at most five digits each, so toInt cannot overflow. "0x600" still matches and
    // is rejected by the range check; a non-match gives QSize(), whose -1 sides fail the same
    // check.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(value);
    const QSize size = match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    if (size.width() < 1 || size.height() < 1 || size.width() > 20000 || size.height() > 20000)
        throw EToolError(QStringLiteral("--size wants WIDTHxHEIGHT, each 1 to 20000, not \"%1\"").arg(value));
    return size;
}

void TToolDialogs::Show(const QString& message, TMessageKind kind)
{
    // Only the earliest warning or error is kept for TakeProblem; any later one, and every other
    // kind of message, goes to standard error.
    if ((kind == TMessageKind::Warning || kind == TMessageKind::Error) && FProblem.isEmpty())
        FProblem = message;
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

bool TToolDialogs::AskPassword(const TPasswordQuestion& question, const TPasswordTaker& take)
{
    // Without a password file, the question's first sentence is reused: "X is protected. Enter its
    // password" becomes "X is protected. Give the password with --password-file FILE."
    if (!ToolPassword())
        FProblem = QStringLiteral("%1 Give the password with --password-file FILE.").arg(question.Message.split(QStringLiteral(". ")).first() + QLatin1Char('.'));
    else if (!question.Problem.isEmpty())
        FProblem = QStringLiteral("wrong password (from --password-file)");
    else
        take(QByteArrayView(ToolPassword()->Data(), qsizetype(ToolPassword()->Size())));
    // True only when the password was handed to take; false makes the caller give up.
    return FProblem.isEmpty();
}

QString TToolDialogs::TakeProblem()
{
    return std::exchange(FProblem, QString());
}

QStringList TakePasswordFile(const QStringList& arguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Any other argument is kept in order, and ++i below consumes the file name, so neither
        // reaches the verb. A repeated option replaces the earlier password.
        if (arguments[i] != QLatin1String("--password-file")) {
            rest << arguments[i];
            continue;
        }
        if (++i == arguments.size())
            throw EToolError(QStringLiteral("--password-file needs a file"));
        QFile file(arguments[i]);
        if (!file.open(QIODevice::ReadOnly))
            throw EToolError(QStringLiteral("Cannot read the password file \"%1\": %2").arg(arguments[i], file.errorString()));
        QByteArray text = file.readAll();
        // Only the first line counts: for "secret\r\nrest" end is 7, the '\r' check cuts it to 6,
        // giving "secret".
        const qsizetype end = text.indexOf('\n');
        qsizetype size = end < 0 ? text.size() : end;
        if (size > 0 && text[size - 1] == '\r')
            --size;
        ToolPassword() = TSecret::CopyOf(QByteArrayView(text.constData(), size));
        // The raw buffer, later lines included, is handed to Wipe once the password has been
        // copied out.
        Wipe(text);
        // An empty file or empty first line is refused here, not when a protected file is met.
        if (ToolPassword()->IsEmpty())
            throw EToolError(QStringLiteral("the password file \"%1\" holds no password on its first line").arg(arguments[i]));
    }
    return rest;
}

std::shared_ptr<TProtection> UnlockForTool(const QString& fileName)
{
    if (!IsProtectedFile(fileName))
        return nullptr;
    // Must exist while UnlockFile runs so that its password question reaches AskPassword; its
    // destructor restores the previous dialogs.
    TToolDialogs dialogs;
    std::shared_ptr<TProtection> key = UnlockFile(fileName);
    if (!key)
        throw EToolError(dialogs.TakeProblem());
    return key;
}

std::shared_ptr<TProtection> ProtectionForWriting(const QString& fileName, std::shared_ptr<TProtection> current)
{
    // The name decides first: a non-.engx output gets no key even when the input had one.
    if (!IsProtectedFileName(fileName))
        return nullptr;
    if (current)
        return current;
    if (!ToolPassword())
        throw EToolError(QStringLiteral("\"%1\" is written protected by a password: give it with --password-file FILE")
                             .arg(fileName));
    return TProtection::Create(*ToolPassword());
}

void NotePlainOutput(const TGraphDocument& document, const QString& fileName)
{
    if (document.Protection() && !IsProtectedFileName(fileName))
        std::fprintf(stderr, "circlewright-tool: note: \"%s\" is not protected by the network's password\n",
                     QFile::encodeName(fileName).constData());
}

void OpenGraph(TGraphDocument& document, const QString& fileName)
{
    // Checked up front so that a missing file gets this clear message instead of whatever Open
    // reports.
    if (!QFileInfo::exists(fileName))
        throw EToolError(QStringLiteral("Cannot open \"%1\": no such file").arg(fileName));
    TToolDialogs dialogs;
    if (!document.Open(fileName)) {
        const QString problem = dialogs.TakeProblem();
        // Open can fail without any warning; a generic reason is given then.
        throw EToolError(problem.isEmpty() ? QStringLiteral("\"%1\" is not a graph file").arg(fileName) : problem);
    }
}

void SaveGraph(TGraphDocument& document, const QString& fileName)
{
    // Must come before SetProtection, which clears the key for a plain name and would hide that
    // the network was protected.
    NotePlainOutput(document, fileName);
    document.SetProtection(ProtectionForWriting(fileName, document.Protection()));
    TToolDialogs dialogs;
    if (!document.SaveTo(fileName))
        throw EToolError(dialogs.TakeProblem());
}
