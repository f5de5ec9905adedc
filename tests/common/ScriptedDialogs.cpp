/*
 * Answers the program's user dialogs for a test while an instance lives: the constructor installs
 * it through SetUserDialogs and the destructor restores the previous handler, so nested instances
 * must end in reverse order. Every question, message and password request is recorded, and queued
 * answers and passwords are used in first-in, first-out order.
 */
#include "common/ScriptedDialogs.h"

#include <gtest/gtest.h>

TScriptedDialogs::TScriptedDialogs()
    : FPrevious(SetUserDialogs(this))
{
}

TScriptedDialogs::~TScriptedDialogs()
{
    SetUserDialogs(FPrevious);
}

int TScriptedDialogs::Ask(const QString& message, TMessageKind kind, const QStringList& captions)
{
    FMessages.append({message, kind, captions});
    // Runs after the question is recorded but before an answer is taken, so a test can act while
    // the question is open.
    if (WhileAsking)
        WhileAsking();
    if (FAnswers.isEmpty()) {
        // An unqueued question fails the test and is answered as Closed.
        ADD_FAILURE() << "unexpected question: " << message.toStdString();
        return Closed;
    }
    return FAnswers.takeFirst();
}

void TScriptedDialogs::Show(const QString& message, TMessageKind kind)
{
    FMessages.append({message, kind, {}});
}

bool TScriptedDialogs::AskPassword(const TPasswordQuestion& question, const TPasswordTaker& take)
{
    FPasswordQuestions.append(question);
    if (FPasswords.isEmpty()) {
        ADD_FAILURE() << "unexpected password question: " << question.Message.toStdString();
        return false;
    }
    const QByteArray password = FPasswords.takeFirst();
    // A queued null password declines the request without calling take.
    if (password.isNull())
        return false;
    take(password);
    return true;
}
