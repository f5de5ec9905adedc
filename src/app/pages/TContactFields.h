#pragma once

#include <QObject>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Persons page's fields of staying in touch, beside the page's own handling of fields: the day
// of the birthday, the last contact with its "Contacted Today" button and a hint under a date that
// cannot be read, and how often to keep in touch. The page loads and stores them like its other
// fields.
class TContactFields : public QObject
{
public:
    TContactFields(QComboBox& day, QLineEdit& lastContact, QPushButton& contactedToday, QLabel& hint,
                   QComboBox& keepInTouch);

    // "Contacted Today" put today's date into the field: the page stores it for the checked persons.
    std::function<void()> OnContacted;

    // Fills the day and keep-in-touch lists afresh, as the page clears its form.
    void FillLists();
    // The last contact as the persons keep it: a typed date as YYYY-MM-DD, anything else as typed.
    QString StoredLastContact() const;

private:
    void ShowHint();

    QComboBox& FDay;
    QLineEdit& FLastContact;
    QLabel& FHint;
    QComboBox& FKeepInTouch;
};
