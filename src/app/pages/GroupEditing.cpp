#include "app/pages/GroupEditing.h"

#include "app/WindowHelpers.h"

#include "looks/TLookMapping.h"
#include "model/PersonKeys.h"
#include "model/TEgoNetModel.h"
#include "model/TEgoNetObject.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>

#include <algorithm>

const QStringList& PersonalKeys()
{
    using namespace PersonKeys;
    static const QStringList keys{FirstName, LastName, Sex, BirthdayMonth, BirthdayDay, BirthdayYear, Education, Work,
                                  EMail, HomePhoneArea, HomePhone, WorkPhoneArea, WorkPhone, CellPhoneArea, CellPhone,
                                  LastContact, KeepInTouch, Entertainments, Sports, Foods};
    return keys;
}

void GiveStandardKeys(TEgoNetModel& model, TOrganizedNode* first)
{
    if (!first)
        return;
    QString value;
    // "movies" only once its favourite movies are stored.
    for (const QString& key : PersonalKeys())
        if (!first->Attributes.GetValue(key, value))
            first->Attributes.AddAttribute(key, QString());
    // Favourite movies that nobody has are no attribute of the network: a network saved from an
    // empty form may hold them for everybody, and the pages would offer them as one.
    const QList<TOrganizedNode*>& nodes = model.Nodes();
    if (std::none_of(nodes.cbegin(), nodes.cend(),
                     [](const TOrganizedNode* node) { return !ShownValue(node, PersonKeys::Movies).isEmpty(); }))
        model.DeleteNodeAttribute(PersonKeys::Movies);
    model.NormalizeNodeAttrs();
}

TOrganizedNode* FirstByLabel(const TEgoNetModel& model)
{
    const QList<TEgoNetObject*> persons = PersonsOf(model);
    const auto byLabel = [](const TEgoNetObject* a, const TEgoNetObject* b) { return a->Caption() < b->Caption(); };
    const auto first = std::min_element(persons.cbegin(), persons.cend(), byLabel);
    return first == persons.cend() ? nullptr : static_cast<TOrganizedNode*>(*first);
}

bool IsPersonalKey(const QString& name)
{
    // The keys are all lower case, so the name matches exactly or through its lower-case form.
    return PersonalKeys().contains(name.toLower());
}

void SetFullNameStyle(QLabel& label, bool group)
{
    QFont font = label.font();
    font.setPointSize(group ? 8 : 13);
    font.setBold(!group);
    label.setFont(font);
    const QColor colour = ColourForPalette(group ? QColor(255, 0, 0) : QColor(0, 166, 0), label.palette());
    label.setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    // Accents above capitals ("Å", "É") reach above the font's ascent: the label has room for
    // them on both sides of its middle line, where the text goes.
    const QFontMetrics metrics(font);
    const QRect accented = metrics.boundingRect(QStringLiteral("\u00C5\u00C9\u00C2"));
    const int above = std::max(0, -accented.top() - metrics.ascent());
    label.setMinimumHeight(std::max(label.minimumHeight(), metrics.height() + 2 * above + 2));
    label.setAlignment((group ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

QString ShownValue(const TEgoNetObject* object, const QString& name, bool* found)
{
    QString value;
    const bool has = object->Attributes.GetValue(name, value);
    if (found)
        *found = has;
    return IsMissingValue(value) ? QString() : value;
}

QString CommonValue(const QList<TEgoNetObject*>& objects, const QString& name, bool* differed)
{
    if (differed)
        *differed = false;
    if (objects.isEmpty())
        return QString();
    const QString candidate = ShownValue(objects.first(), name);
    for (qsizetype i = 1; i < objects.size(); ++i) {
        bool found = false;
        if (ShownValue(objects[i], name, &found) != candidate && found) {
            if (differed)
                *differed = true;
            return QString();
        }
    }
    return candidate;
}

QString StrengthText(float strength)
{
    return QString::asprintf("%3.1f", double(strength)).replace(QLatin1Char('.'), QLocale().decimalPoint());
}
