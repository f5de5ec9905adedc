#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;
class QPainter;
class TEgoNetEdge;
class TEgoNetGraphDisplay;
class TOrganizedNode;
struct TDisplayOptions;
struct TFontData;

// A fingerprint of everything that painting the graph reads: every field of the persons and links
// that a drawer, the outlines, the rings or the focus look at, the display options, the hover, the
// background picture and the view's size. Model objects are changed in place from many places and
// keep no revision, so a kept picture is checked against this instead: 10,000 persons and 30,000
// links take about two milliseconds, mostly in fetching the objects from memory. Texts and
// pictures go in by content (a picture by its cache key, which changes with every change of its
// pixels). The label corners, which painting stores and never reads, have a fingerprint of their
// own. So has what changes no place on the picture: the looks of each person and link.
class TSceneKey
{
public:
    struct TValue
    {
        uint64_t Reads = 0;
        uint64_t Stores = 0;
        // What Reads covers except the persons' and links' looks.
        uint64_t Frame = 0;

        bool operator==(const TValue&) const = default;
    };

    // What of a person or link may change while everything stays where it is drawn: its colours,
    // whether it is selected, whether the pointer rests on it. In the order of the model's lists.
    struct TLooks
    {
        std::vector<uint64_t> Nodes;
        std::vector<uint64_t> Links;
    };

    // What painting the view now reads, and the label corners it has stored; with the looks of
    // each person and link when asked for.
    static TValue Of(TEgoNetGraphDisplay& view, TLooks* looks = nullptr);

    void Add(uint64_t value)
    {
        FBlock[FCount++] = value;
        if (FCount == FBlock.size())
            Flush();
    }
    void Add(int32_t a, int32_t b) { Add(uint64_t(uint32_t(a)) << 32 | uint32_t(b)); }
    void AddReal(double value);
    void Add(const QString& text);
    void Add(const QStringList& texts);
    void Add(const QImage& picture);
    void Add(const TFontData& font);
    void Add(const TDisplayOptions& options);
    // The state a painter hands on to what is painted for it: its font, pen, brush and hints.
    void Add(const QPainter& canvas);
    // The persons with the one under the pointer, and the links.
    void Add(const QList<TOrganizedNode*>& nodes, int hover);
    void Add(const QList<TEgoNetEdge*>& links);

    TValue Value() const;

private:
    // Values are taken in blocks: the products of a block do not wait for each other.
    void Flush();
    // One person's or link's looks, noted for the caller when it asked.
    void AddLook(uint64_t colours, uint64_t flags, std::vector<uint64_t>* looks);

    std::array<uint64_t, 32> FBlock;
    size_t FCount = 0;
    uint64_t FState = 0x243F6A8885A308D3;
    uint64_t FStored = 0x13198A2E03707344;
    uint64_t FLooked = 0xA4093822299F31D0;
    TLooks* FLooks = nullptr;
};
