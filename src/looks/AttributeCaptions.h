#pragma once

#include <QString>

// How the program names the attributes it keeps itself, wherever it offers attributes to choose
// from or names the one a look follows: the personal details by the captions of the Persons page
// ("Birth month", not "birthday_month"), a link's strength as "Strength". Any other attribute,
// one the user made, shows its own name. Names are matched without regard to letter case, as the
// attributes are.
QString AttributeCaption(const QString& name);
