#pragma once

#include "foundation/TPoints.h"
#include "model/TEgoNetNode.h"

#include <QPoint>

#include <optional>

// A connection between two persons. The ends are plain references: the model removes a
// node's links before it frees the node.
class TEgoNetEdge : public TEgoNetObject
{
public:
    explicit TEgoNetEdge(TEgoNetNode* source = nullptr, TEgoNetNode* target = nullptr);

    TEgoNetNode* Source = nullptr;
    TEgoNetNode* Target = nullptr;
    bool Directed = true;
    TPoints Bends;
    QPoint MidPoint;
    QPoint CurvePoint;
    int32_t Offset = 0;
    float Strength = 1.0f;
    // The look, which the constructor sets to the default looks.
    int32_t Width{};
    uint8_t PenStyle{};
    int32_t HeadLength{};
    int32_t HeadWidth{};
    uint32_t HeadColor{};

    // Copies the connection's look and content; the copy keeps its own identity and flags.
    void AssignFrom(const TEgoNetEdge* source);

    bool IsSelfLoop() const { return Source == Target; }
    void SwapEnds() { std::swap(Source, Target); }
    void MarkEndsLinked();
    void UpdateSelected() { SetSelected(Source && Target && Source->Selected() && Target->Selected()); }
    void UpdateEnabled() { Enabled = Source && Target && Source->Enabled && Target->Enabled; }
    void UpdateVisible() { Visible = Source && Target && Source->Visible && Target->Visible; }
    void UpdateMidPoint(int32_t offset);
    void UpdateCurvePoint();
    bool IsDuplicateOf(const TEgoNetEdge* other) const;

    // The attribute in which the Connections page keeps the strength the user picked.
    static inline const QString StrengthAttribute = QStringLiteral("strength");
    // The one reading of a strength given as text (the "strength" attribute, a weight in an
    // imported file, the Connections page's field): a finite number of at least 0, written with
    // the user's decimal separator, a point or a comma. Anything else is no strength.
    static std::optional<double> ReadStrength(const QString& text);
    // The strength of the tie, for everything that weighs links: the "strength" attribute when it
    // holds a value ("na" and empty text hold none), else the Strength field. A value that is no
    // strength (a word, negative, NaN, infinite) counts as 0.
    double EffectiveStrength() const;

    TLinkAgreement Agreement(const TDisplayDefaults& settings) const;
    bool MatchesDefaults(const TDisplayDefaults& settings) const override { return Agreement(settings).All(); }
    void ApplyDefaults(const TDisplayDefaults& settings) override;
};
