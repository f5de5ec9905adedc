/*
 * Ties the four focus actions to the view's TGraphFocus. FocusOnChosen sets the focus one step
 * around the chosen person, Widen and Narrow change its number of steps, and ShowEveryone clears
 * it. Every change repaints the view and reports through OnDone. When Widen or Narrow changes
 * nothing, the message says whether there is a focus at all.
 */
#include "app/mainwindow/TFocusCommands.h"

#include "view/TEgoNetGraphDisplay.h"

#include <QAction>
#include <QWidget>

TFocusCommands::TFocusCommands(TEgoNetGraphDisplay& view, QWidget& host, const TActions& actions) : FView(view)
{
    for (QAction* key : {actions.Widen, actions.Narrow}) {
        // Adding the actions to host is what makes this context apply, so their keys fire only
        // while the keyboard focus is inside host. FocusOn and ShowEveryone are left with their
        // own context.
        key->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        host.addAction(key);
    }
    QObject::connect(actions.FocusOn, &QAction::triggered, &host, [this] { FocusOnChosen(); });
    QObject::connect(actions.Widen, &QAction::triggered, &host, [this] { Widen(); });
    QObject::connect(actions.Narrow, &QAction::triggered, &host, [this] { Narrow(); });
    QObject::connect(actions.ShowEveryone, &QAction::triggered, &host, [this] { ShowEveryone(); });
}

void TFocusCommands::FocusOnChosen()
{
    TOrganizedNode* centre = ChosenPerson ? ChosenPerson() : nullptr;
    if (!centre)
        return;
    // The focus always starts one step wide, whatever focus was set before.
    FView.Focus().Set(centre, 1, FView.Model());
    Shown();
}

void TFocusCommands::Widen()
{
    // Widen returns false when it cannot grow. The message then tells apart a focus already at its
    // widest from no focus at all.
    if (FView.Focus().Widen(FView.Model()))
        Shown();
    else if (OnDone)
        OnDone(FView.Focus().Active() ? QStringLiteral("Everyone linked to the person is in focus")
                                      : QStringLiteral("No focus to widen"));
}

void TFocusCommands::Narrow()
{
    if (FView.Focus().Narrow(FView.Model()))
        Shown();
    else if (OnDone)
        OnDone(FView.Focus().Active() ? QStringLiteral("The focus is one step wide")
                                      : QStringLiteral("No focus to narrow"));
}

void TFocusCommands::ShowEveryone()
{
    FView.Focus().Clear();
    FView.update();
    if (OnDone)
        OnDone(QStringLiteral("Everyone is shown"));
}

void TFocusCommands::Shown()
{
    FView.update();
    const TGraphFocus& focus = FView.Focus();
    const TOrganizedNode* centre = focus.Centre(FView.Model());
    // When the centre is no longer in the model, or nobody listens to OnDone, the method ends
    // after the repaint with no message.
    if (!centre || !OnDone)
        return;
    OnDone(QStringLiteral("Focus on %1: %2 step%3 around (+ wider, - narrower)")
               .arg(centre->Caption())
               .arg(focus.Steps())
               .arg(focus.Steps() == 1 ? QString() : QStringLiteral("s")));
}
