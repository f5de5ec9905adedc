/*
 * Computes a fingerprint of everything that painting the view reads, so a kept picture can be
 * checked against it. Values are gathered into a 32-slot block. When the block fills, or when a
 * result is asked for, each pair of values is keyed by its place and multiplied, the products are
 * summed, and the sum is folded into a running state. Two chains run beside it without going
 * through the block: FStored takes the label corners and FLooked takes each person's and link's
 * looks. Value combines them into Reads, Stores and Frame. Of walks the model, the view's state,
 * the locale and the rings in a fixed order, and that order is part of the key.
 */
#include "view/TSceneKey.h"

#include "settings/TDisplayOptions.h"
#include "view/TEgoNetGraphDisplay.h"

#include <QHashFunctions>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QStringList>

#include <bit>

// A field added to persons, links or the display options must be added to the key below if
// painting reads it; these sizes (as a 64-bit build lays the objects out) make the build stop
// until someone has looked.
constexpr bool kSizesKnown = sizeof(void*) == 8;
// kSizesKnown is false on builds whose pointers are not 8 bytes, so there these checks always
// pass.
static_assert(!kSizesKnown || sizeof(TOrganizedNode) == 464, "persons changed: does painting read the new field?");
static_assert(!kSizesKnown || sizeof(TEgoNetEdge) == 376, "links changed: does painting read the new field?");
static_assert(!kSizesKnown || sizeof(TDisplayOptions) == 32,
              "display options changed: does painting read the new one?");

namespace {

// Folds the full 128-bit product onto its low half. For example, 2^32 times 2^32 is 2^64: the low
// half is 0 and the high half is 1, so the result is 1. unsigned __int128 is a GCC and Clang
// extension.
uint64_t Mix(uint64_t a, uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return uint64_t(product) ^ uint64_t(product >> 64);
}

// A key of its own for each place in a block (splitmix64's sequence), so that the sum of a
// block's products depends on the order of its values.
constexpr std::array<uint64_t, 32> kPlaceKeys = [] {
    // x is advanced before it is scrambled, so the first key comes from the increment itself and
    // not from zero.
    std::array<uint64_t, 32> keys{};
    uint64_t x = 0;
    for (uint64_t& key : keys) {
        uint64_t z = (x += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        key = z ^ (z >> 31);
    }
    return keys;
}();

// The objects lie scattered in memory, and waiting for each in turn is most of the cost: the ones
// a few places ahead are fetched meanwhile.
constexpr qsizetype kAhead = 4;

// Calls each for every object of the list, in order, fetching those ahead meanwhile.
template <typename T, typename Each>
void EachFetchingAhead(const QList<T*>& objects, Each each)
{
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Fetching happens only for an object that exists. It is only a hint, so it changes the
        // timing but never the key.
        if (i + kAhead < objects.size()) {
            const char* bytes = reinterpret_cast<const char*>(objects[i + kAhead]);
            // Steps through the whole object in 64-byte strides. A 464-byte person takes 8 fetches
            // (offsets 0 to 448) and a 376-byte link takes 6.
            for (size_t at = 0; at < sizeof(T); at += 64)
                __builtin_prefetch(bytes + at);
        }
        each(objects[i]);
    }
}

// The first flag ends in the highest bit: {true, false, true} gives 0b101, which is 5. Adding or
// reordering a flag therefore changes every key built with that list.
uint64_t Flags(std::initializer_list<bool> flags)
{
    uint64_t bits = 0;
    for (const bool flag : flags)
        bits = bits << 1 | uint64_t(flag);
    return bits;
}

} // namespace

TSceneKey::TValue TSceneKey::Of(TEgoNetGraphDisplay& view, TLooks* looks)
{
    TSceneKey key;
    // The caller's vectors are emptied first, so afterwards they hold exactly one entry per person
    // and per shown link, in list order.
    if (looks) {
        key.FLooks = looks;
        looks->Nodes.clear();
        looks->Links.clear();
    }
    const TEgoNetModel& model = view.Model();
    key.Add(model.Nodes(), view.HoverIndex());
    key.Add(model.ShownLinks());
    key.Add(view.DisplayOptions());
    key.Add(Flags({view.LabelsReadable(), view.ShowClusterLabels}));
    key.Add(view.HullColor);
    key.Add(view.Settings().BkImage);
    key.Add(view.width(), view.height());
    key.Add(uint64_t(uintptr_t(view.Focus().Centre(model))));
    key.Add(uint64_t(view.Focus().Steps()));
    // Strengths are written in the locale's way.
    const QLocale locale;
    key.Add(locale.name());
    key.Add(locale.decimalPoint());
    key.Add(locale.exponential());
    const TMapRings& rings = view.MapRings();
    // Rings add nothing when they have no placement. Rings that no longer fit the persons
    // therefore give the same key as no rings at all.
    if (const std::optional<TMapRings::TPlacement> placement = rings.Placement(model)) {
        key.AddReal(placement->Centre.x());
        key.AddReal(placement->Centre.y());
        key.AddReal(placement->Scale);
        for (const double radius : rings.Radii())
            key.AddReal(radius);
        key.AddReal(rings.Outer());
        for (const TPersonalMap::TSector& sector : rings.Sectors()) {
            key.Add(sector.Name);
            key.AddReal(sector.Start);
            key.AddReal(sector.NameAngle);
        }
    }
    return key.Value();
}

void TSceneKey::Flush()
{
    // An odd count is padded with a zero so that every value has a partner in its pair.
    if (FCount % 2)
        FBlock[FCount++] = 0;
    uint64_t sum = 0;
    for (size_t i = 0; i < FCount; i += 2)
        sum += Mix(FBlock[i] ^ kPlaceKeys[i], FBlock[i + 1] ^ kPlaceKeys[i + 1]);
    // The count goes in with the sum, so two blocks whose products sum alike but whose lengths
    // differ give different states.
    FState = Mix(FState ^ sum ^ FCount, 0x9E3779B97F4A7C15);
    FCount = 0;
}

TSceneKey::TValue TSceneKey::Value() const
{
    // Works on a copy, so the running key can keep taking values after a Value call. Frame is the
    // state without looks. Reads also mixes in FLooked, and Stores is the label-corner chain as it
    // stands.
    TSceneKey rest = *this;
    rest.Flush();
    return {Mix(rest.FState ^ FLooked, 0x9E3779B97F4A7C15), FStored, rest.FState};
}

void TSceneKey::AddLook(uint64_t colours, uint64_t flags, std::vector<uint64_t>* looks)
{
    // Looks never enter the block, so a change of colour, selection or hover changes Reads but
    // leaves Frame alone. This is what lets TSceneCache repaint only the changed objects.
    const uint64_t look = Mix(colours ^ 0x452821E638D01377, flags ^ 0xBE5466CF34E90C6C);
    // Each look is mixed into the chain one after another, so swapping two objects' looks changes
    // the result.
    FLooked = Mix(FLooked ^ look, 0x9E3779B97F4A7C15);
    if (looks)
        looks->push_back(look);
}

void TSceneKey::AddReal(double value)
{
    // The exact bits go in: 0.0 and -0.0 differ, and so does any change in the last bit.
    Add(std::bit_cast<uint64_t>(value));
}

void TSceneKey::Add(const QString& text)
{
    // The length sits in the high 32 bits and the hash is XORed over it.
    Add(uint64_t(text.size()) << 32 ^ uint64_t(qHash(text)));
}

void TSceneKey::Add(const QStringList& texts)
{
    // The count goes first, so a list's boundaries take part in the key along with its texts.
    Add(uint64_t(texts.size()));
    for (const QString& text : texts)
        Add(text);
}

void TSceneKey::Add(const QImage& picture)
{
    Add(uint64_t(picture.cacheKey()));
}

void TSceneKey::Add(const TFontData& font)
{
    Add(font.Size, int32_t(font.Style));
    Add(uint64_t(font.Color));
    Add(font.Name);
}

void TSceneKey::Add(const TDisplayOptions& options)
{
    Add(options.BkColor, options.nSelectionColor);
    Add(options.ClusterColor, options.PositionColor);
    Add(Flags({options.ShowBkImage, options.ShowShape, options.ShowImage, options.ShowLabel,
               options.ShowDisabledNodes, options.ShowToolTips, options.ShowBorders, options.ShowEdges,
               options.ShowDirections, options.ShowEdgeLabel, options.ShowStress, options.ShowEdgeType,
               options.AutoOrganize, options.Animation, options.SoundEffects, options.LabelsWhenReadable}));
}

void TSceneKey::Add(const QPainter& canvas)
{
    Add(canvas.font().key());
    const QPen& pen = canvas.pen();
    Add(uint64_t(pen.color().rgba64()));
    // The pen style enters only as whether it is solid.
    Add(Flags({pen.style() == Qt::SolidLine, pen.isCosmetic()}));
    AddReal(pen.widthF());
    Add(uint64_t(canvas.brush().color().rgba64()));
    Add(uint64_t(canvas.brush().style()));
    Add(uint64_t(canvas.renderHints().toInt()));
}

void TSceneKey::Add(const QList<TOrganizedNode*>& nodes, int hover)
{
    Add(uint64_t(nodes.size()));
    qsizetype index = 0;
    EachFetchingAhead(nodes, [&](const TOrganizedNode* node) {
        Add(uint64_t(uintptr_t(node)));
        Add(node->Position.x(), node->Position.y());
        // The label corners go into FStored and not the block, so a paint that stores new corners
        // leaves Reads unchanged.
        FStored = Mix(FStored ^ (uint64_t(uint32_t(node->LabelPos.x())) << 32 | uint32_t(node->LabelPos.y())),
                      0x9E3779B97F4A7C15);
        Add(node->Size, node->Shape | node->LabelOrientation << 8);
        Add(Flags({node->Enabled, node->Visible, node->HideLabel, node->IsGroup, node->Expanded, node->HasGroups(),
                   node->Linked, node->ImageTransparent}));
        // index advances once per person, so only the person at the hover's position gets the
        // hover flag. A hover of -1 matches no one.
        AddLook(node->Color, Flags({node->Selected(), index++ == hover}), FLooks ? &FLooks->Nodes : nullptr);
        Add(node->Font);
        Add(node->Caption());
        // Persons held across events (the hover, the focus, the rings) are known by it.
        Add(node->ID);
        Add(node->Image);
        // Transparency parts count only while transparency is on, so changing them with it off
        // changes no key.
        if (node->ImageTransparent) {
            Add(node->ImageColorPart);
            Add(node->ImageMask);
        }
        Add(node->Clusters);
    });
}

void TSceneKey::Add(const QList<TEgoNetEdge*>& links)
{
    Add(uint64_t(links.size()));
    // The one link selected alone shows its handle; which one that is belongs to no single link.
    const TEgoNetEdge* alone = nullptr;
    int selected = 0;
    EachFetchingAhead(links, [&](const TEgoNetEdge* link) {
        Add(uint64_t(uintptr_t(link->Source)));
        Add(uint64_t(uintptr_t(link->Target)));
        Add(link->MidPoint.x(), link->MidPoint.y());
        Add(link->CurvePoint.x(), link->CurvePoint.y());
        Add(link->Width, link->PenStyle);
        Add(link->HeadLength, link->HeadWidth);
        // The line colour sits in the high 32 bits and the head colour in the low 32.
        AddLook(uint64_t(link->Color) << 32 | link->HeadColor, link->Selected(), FLooks ? &FLooks->Links : nullptr);
        if (link->Selected() && ++selected == 1)
            alone = link;
        Add(int32_t(std::bit_cast<uint32_t>(link->Strength)),
            int32_t(Flags({link->Directed, link->Enabled, link->Visible, link->HideLabel})));
        Add(uint64_t(link->Offset));
        Add(link->Font);
        Add(link->TypeName());
        Add(link->Caption());
        const int32_t bends = link->Bends.Count();
        Add(uint64_t(bends));
        for (int32_t i = 0; i < bends; ++i)
            Add(link->Bends.Get(i).x(), link->Bends.Get(i).y());
    });
    // Adds the selected link's address only when exactly one link is selected. With none, or with
    // two or more, it adds a null value.
    Add(uint64_t(uintptr_t(selected == 1 ? alone : nullptr)));
}
