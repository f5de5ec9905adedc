#pragma once

#include "foundation/UserDialogs.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmPassword;
}

// Asks for a password: the one of a protected network, or a new one typed twice. OK is offered
// only for a password that is not empty (and, new, typed the same twice). What was typed is
// handed over once and the fields are cleared; the password is never kept.
class TfrmPassword : public QDialog
{
    Q_OBJECT

public:
    TfrmPassword(const TPasswordQuestion& question, QWidget* parent = nullptr);
    ~TfrmPassword() override;

    // Hands the password typed to take and clears the fields.
    void TakePassword(const TPasswordTaker& take);
    // Clears the fields, wiping what this dialog holds of them.
    void ClearFields();

private:
    void Check();

    std::unique_ptr<Ui::TfrmPassword> FUi;
    bool FNew;
};
