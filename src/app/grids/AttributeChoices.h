#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class TListGrid;

// Attributes offered to choose from, in a combo box or a list grid: each shown by its caption
// (looks/AttributeCaptions.h), in the order of the captions, and carrying its name, which is what
// the choice gives back.

// Replaces the combo box's entries by the attributes; the first one is chosen.
void FillWithAttributes(QComboBox& combo, const QStringList& names);
// The name of the attribute chosen; empty when none is.
QString ChosenAttribute(const QComboBox& combo);
// Chooses the attribute of that name, ignoring case; false, and the choice left as it was, when
// it is not offered.
bool ChooseAttribute(QComboBox& combo, const QString& name);

// One row per attribute below the grid's header: an unselected radio button, the caption in
// column 1.
void FillWithAttributes(TListGrid& grid, const QStringList& names);
// The name of the attribute in the row; for a row filled otherwise, its text.
QString AttributeAt(const TListGrid& grid, int row);
