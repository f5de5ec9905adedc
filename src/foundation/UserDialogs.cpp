/*
 * Headless fallback dialogs print each message to standard error and answer questions Closed; a
 * global pointer, swapped by SetUserDialogs, replaces them while it is set.
 */
#include "foundation/UserDialogs.h"

#include <cstdio>

namespace {

class THeadlessDialogs final : public IUserDialogs
{
public:
    int Ask(const QString& message, TMessageKind kind, const QStringList& captions) override
    {
        // Too many captions give 0 and print nothing.
        if (captions.size() > MaxCaptions)
            return 0;
        Show(message, kind);
        return Closed;
    }

    void Show(const QString& message, TMessageKind) override
    {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
};

THeadlessDialogs gHeadless;
IUserDialogs* gInstalled = nullptr;

} // namespace

// Default for every implementation: shows the message and counts as a cancel, never calling the
// taker.
bool IUserDialogs::AskPassword(const TPasswordQuestion& question, const TPasswordTaker&)
{
    Show(question.Message, TMessageKind::Confirmation);
    return false;
}

IUserDialogs& UserDialogs()
{
    return gInstalled ? *gInstalled : gHeadless;
}

IUserDialogs* SetUserDialogs(IUserDialogs* dialogs)
{
    IUserDialogs* previous = gInstalled;
    gInstalled = dialogs;
    return previous;
}
