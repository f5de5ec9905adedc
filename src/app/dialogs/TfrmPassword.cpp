#include "app/dialogs/TfrmPassword.h"

#include "protect/TSecret.h"

#include "ui_TfrmPassword.h"

TfrmPassword::TfrmPassword(const TPasswordQuestion& question, QWidget* parent)
    : QDialog(parent)
    , FUi(std::make_unique<Ui::TfrmPassword>())
    , FNew(question.NewPassword)
{
    FUi->setupUi(this);
    setWindowTitle(question.Title);
    FUi->lblMessage->setText(question.Message);
    FUi->lblProblem->setText(question.Problem);
    FUi->lblProblem->setVisible(!question.Problem.isEmpty());
    FUi->lblRepeat->setVisible(FNew);
    FUi->edRepeat->setVisible(FNew);
    // Room for the warning is kept, so that the message above does not shrink when it appears.
    FUi->lblDiffer->setVisible(FNew);
    for (QLineEdit* field : {FUi->edPassword, FUi->edRepeat}) {
        // Nothing typed here may leave through the clipboard or be dragged away.
        field->setContextMenuPolicy(Qt::NoContextMenu);
        field->setDragEnabled(false);
        connect(field, &QLineEdit::textChanged, this, &TfrmPassword::Check);
    }
    connect(this, &QDialog::rejected, this, &TfrmPassword::ClearFields);
    Check();
    FUi->edPassword->setFocus();
}

TfrmPassword::~TfrmPassword()
{
    ClearFields();
}

void TfrmPassword::Check()
{
    const bool differ = FNew && FUi->edPassword->text() != FUi->edRepeat->text();
    FUi->lblDiffer->setText(differ && !FUi->edRepeat->text().isEmpty() ? QStringLiteral("The two passwords differ.")
                                                                         : QString());
    FUi->lblDiffer->setMinimumHeight(FUi->lblDiffer->fontMetrics().height());
    FUi->btnOK->setEnabled(!FUi->edPassword->text().isEmpty() && !differ);
}

void TfrmPassword::TakePassword(const TPasswordTaker& take)
{
    QString typed = FUi->edPassword->text();
    const TSecret password = TSecret::TakeText(typed);
    ClearFields();
    take(QByteArrayView(password.Data(), qsizetype(password.Size())));
}

void TfrmPassword::ClearFields()
{
    for (QLineEdit* field : {FUi->edPassword, FUi->edRepeat}) {
        // The field's own text is shared with what text() gives: wiping that copy once it is the
        // only one left overwrites the characters typed.
        QString typed = field->text();
        field->clear();
        Wipe(typed);
    }
}
