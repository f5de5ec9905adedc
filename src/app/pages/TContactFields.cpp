/*
 * Wires the Persons page's staying-in-touch widgets to each other. The constructor hides the hint
 * and re-checks the last-contact text on every change, and the button writes today's date into
 * that field before calling OnContacted. FillLists rebuilds both combo lists, and
 * StoredLastContact turns the field's text into the form the persons keep.
 */
#include "app/pages/TContactFields.h"

#include "app/WindowHelpers.h"
#include "contact/ContactDates.h"
#include "contact/ContactIntervals.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TContactFields::TContactFields(QComboBox& day, QLineEdit& lastContact, QPushButton& contactedToday, QLabel& hint,
                               QComboBox& keepInTouch)
    : QObject(&lastContact), FDay(day), FLastContact(lastContact), FHint(hint), FKeepInTouch(keepInTouch)
{
    hint.hide();
    // The red is passed through ColourForPalette with the hint's own palette before it goes into
    // the style sheet.
    hint.setStyleSheet(QStringLiteral("color: %1;").arg(ColourForPalette(QColor(200, 0, 0), hint.palette()).name()));
    // Loading a person shows the hint as much as typing does.
    connect(&lastContact, &QLineEdit::textChanged, this, &TContactFields::ShowHint);
    connect(&contactedToday, &QPushButton::clicked, this, [this] {
        FLastContact.setText(DateText(Today()));
        if (OnContacted)
            OnContacted();
    });
}

void TContactFields::FillLists()
{
    FDay.clear();
    for (int day = 1; day <= 31; ++day)
        FDay.addItem(QString::number(day));
    FKeepInTouch.clear();
    FKeepInTouch.addItems(KeepInTouchTexts());
}

QString TContactFields::StoredLastContact() const
{
    return StoredDateText(FLastContact.text());
}

void TContactFields::ShowHint()
{
    const QString text = FLastContact.text().trimmed();
    // An empty field counts as a date, so clearing it hides the hint.
    const bool date = text.isEmpty() || ParseTypedDate(text).isValid();
    FHint.setText(date ? QString()
                       : QStringLiteral("\"%1\" is not a date: type it as YYYY-MM-DD (%2). It is kept as typed.")
                             .arg(text, DateText(Today())));
    FHint.setVisible(!date);
}
