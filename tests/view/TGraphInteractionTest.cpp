/*
 * Tests the view's pointer, key and hover handling through its interaction object. The fixture
 * links A and B along y = 100 and leaves C alone below them. LogEvents records the owner's handler
 * calls; LogEvents(true) has the owner refuse what it is asked. The tests cover hit tests,
 * selection clicks, Ctrl toggling a person's enabled state, dragging persons and link handles,
 * rubber bands, right-drags that make links, nodes and self loops, menus, double clicks, keys,
 * painted drag feedback, and handlers that delete what a gesture holds. A subclass runs the same
 * pointer checks at a magnification of two.
 */
#include "view/ViewTestSupport.h"

#include "common/ScriptedDialogs.h"

#include <QTimer>

namespace {

// Three persons: A and B linked along y = 100, C alone below them.
class InteractionTest : public ViewTest
{
protected:
    InteractionTest()
    {
        a = AddNode({100, 100}, "A");
        b = AddNode({300, 100}, "B");
        c = AddNode({200, 220}, "C");
        // ab is link index 0, and its middle at (200, 100) is where the link and handle hit tests
        // aim.
        ab = Connect(a, b);
        model().SelectAll(false);
        // The changed flag is cleared so each test can tell whether its gesture marked the view
        // changed.
        view.SetIsChanged(false);
    }

    QStringList Selected()
    {
        QStringList names;
        for (TOrganizedNode* node : model().Nodes())
            if (node->Selected())
                names << node->Caption();
        return names;
    }

    TGraphInteraction& interaction() { return view.Interaction(); }

    TOrganizedNode* a;
    TOrganizedNode* b;
    TOrganizedNode* c;
    TEgoNetEdge* ab;
};

TEST_F(InteractionTest, HitTestsFindTheTopNodeTheLinkTheHandleAndGroups)
{
    TOrganizedNode* top = AddNode({105, 100}, "top");
    // (103, 100) lies inside both A and top; the hit test returns top, which was added later.
    EXPECT_EQ(interaction().NodeAt({103, 100}), model().IndexOfNode(top));
    // (88, 100) is 12 pixels left of A's centre and 17 left of top's, and it hits neither.
    EXPECT_EQ(interaction().NodeAt({88, 100}), -1);
    EXPECT_EQ(interaction().LinkAt({200, 100}).Index, 0);
    // A point 40 pixels below the line is too far to hit the link.
    EXPECT_EQ(interaction().LinkAt({200, 140}).Index, -1);

    // Only the one selected link has a handle: 6 x 6 around its middle, right and bottom open.
    EXPECT_EQ(interaction().HandleAt({200, 100}), nullptr);
    ab->SetSelected(true);
    EXPECT_EQ(interaction().HandleAt({197, 97}), ab);
    EXPECT_EQ(interaction().HandleAt({202, 102}), ab);
    EXPECT_EQ(interaction().HandleAt({203, 100}), nullptr);

    c->SetSelected(true);
    // The group is made from the current selection; GroupAt finds it at its own Position and
    // nowhere near A.
    TOrganizedNode* group = model().GroupSelected("G", view.Settings());
    EXPECT_EQ(interaction().GroupAt(group->Position), group);
    EXPECT_EQ(interaction().GroupAt({100, 100}), nullptr);
}

TEST_F(InteractionTest, ClicksSelectAloneKeepAMultipleSelectionAndShiftToggles)
{
    LogEvents();
    Click({100, 100});
    EXPECT_EQ(Selected(), QStringList{"A"});
    EXPECT_EQ(view.CurrentNode, a);
    // A plain click on a person sets CurrentNode and fires exactly one Select event.
    EXPECT_EQ(events, QStringList{"Select"});

    Click({300, 100}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), QStringList({"A", "B"}));
    EXPECT_TRUE(ab->Selected()) << "links follow the node selection";

    Click({100, 100});
    EXPECT_EQ(Selected(), QStringList({"A", "B"})) << "a click inside the selection keeps it";

    // Shift-click on a selected node deselects it, at the release.
    Press({300, 100}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(b->Selected());
    Release({300, 100}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), QStringList{"A"});
    EXPECT_FALSE(ab->Selected());

    Click({200, 220});
    EXPECT_EQ(Selected(), QStringList{"C"});

    // A click on a link selects it alone; Shift inverts it.
    Click({200, 100});
    EXPECT_TRUE(ab->Selected());
    // Selected() lists persons only, so selecting the link alone has cleared every person.
    EXPECT_EQ(Selected(), QStringList());
    EXPECT_EQ(view.CurrentLink, ab);
    // (150, 100) is still on the line from A to B, so this Shift-click inverts ab.
    Click({150, 100}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(ab->Selected());

    // With Interactive off, a click changes no selection.
    view.Interactive = false;
    Click({100, 100});
    EXPECT_FALSE(a->Selected());
}

TEST_F(InteractionTest, ShiftAltClickDeselectsTheNeighboursAndAltFreezes)
{
    model().SelectAll(true);
    LogEvents();
    // With everyone selected, this gesture deselects A together with its neighbour B, leaving C,
    // and freezes A. Each of the two changes fires a Select.
    Click({100, 100}, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(Selected(), QStringList{"C"});
    EXPECT_FALSE(a->Movable);
    EXPECT_EQ(events, QStringList({"Select", "Select"}));
}

TEST_F(InteractionTest, CtrlClickTogglesEnabledAndNeverMovesTheNode)
{
    LogEvents();
    Press({100, 100}, Qt::LeftButton, Qt::ControlModifier);
    Drag({150, 150});
    // Under Ctrl the drag does not move A. The owner is asked (DisablingNodes) before the change
    // is reported (DisableNodes).
    Release({150, 150}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(a->Enabled);
    EXPECT_EQ(a->Position, QPoint(100, 100));
    EXPECT_TRUE(view.IsChanged());
    EXPECT_EQ(events, QStringList({"Select", "DisablingNodes", "DisableNodes"}));

    // A node in a group takes an ordinary click.
    c->GroupIDs << "1234ABCD";
    events.clear();
    Click({200, 220}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(c->Enabled);
    EXPECT_EQ(events, QStringList{"Select"});
}

TEST_F(InteractionTest, CtrlClickCancelledByTheOwnerChangesNothing)
{
    // The owner refuses, so A stays enabled and the view is not marked changed.
    LogEvents(true);
    Click({100, 100}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(a->Enabled);
    EXPECT_FALSE(view.IsChanged());
}

TEST_F(InteractionTest, NodeDragMovesSelectedMovableNodesAtTheRelease)
{
    // A release without a move event moves nothing.
    Press({100, 100});
    // Without a move event between press and release, the release point moves nothing.
    Release({140, 100});
    EXPECT_EQ(a->Position, QPoint(100, 100));

    Press({100, 100});
    Drag({120, 110});
    Drag({150, 130});
    EXPECT_EQ(a->Position, QPoint(100, 100)) << "only the rectangles move during the drag";
    EXPECT_FALSE(a->DragRect.IsEmpty());
    Release({150, 130});
    // A moved by (50, 30). The link's middle, at (200, 100) before, moves by half of that, (25,
    // 15).
    EXPECT_EQ(a->Position, QPoint(150, 130));
    EXPECT_TRUE(a->DragRect.IsEmpty());
    EXPECT_TRUE(view.IsChanged());
    // The link from A to B stays straight: its curve went half the way A went.
    EXPECT_EQ(ab->MidPoint, QPoint(225, 115));

    // Alt-press freezes A inside a selection of A and B: B moves, A stays.
    Click({300, 100}, Qt::LeftButton, Qt::ShiftModifier);
    // The Alt-press lands on A at its new place. B moves by the release point minus the press,
    // (30, 20), from (300, 100) to (330, 120); the last Drag point does not count.
    Press({150, 130}, Qt::LeftButton, Qt::AltModifier);
    ASSERT_FALSE(a->Movable);
    Drag({160, 130});
    Release({180, 150});
    EXPECT_EQ(a->Position, QPoint(150, 130));
    EXPECT_EQ(b->Position, QPoint(330, 120));
}

TEST_F(InteractionTest, RubberBandSelectsTheVisibleNodesWhoseCentreItHolds)
{
    TOrganizedNode* hidden = AddNode({120, 120}, "hidden");
    // The hidden person's centre lies inside the band, yet it must not be selected.
    hidden->Visible = false;
    LogEvents();
    Press({50, 50});
    Drag({150, 200});
    Drag({250, 250});
    // The band from (50, 50) to (250, 250) holds A at (100, 100) and C at (200, 220), but not B at
    // (300, 100).
    Release({250, 250});
    EXPECT_EQ(Selected(), QStringList({"A", "C"}));
    EXPECT_EQ(events, QStringList{"Select"});

    // Starting a band on empty space clears the selection at once.
    events.clear();
    // (390, 290) hits nothing, so pressing there starts a band.
    Press({390, 290});
    EXPECT_EQ(Selected(), QStringList());
    Release({390, 290});
    EXPECT_EQ(events, QStringList{"Select"});
}

TEST_F(InteractionTest, DroppingNodesOntoAGroupAddsThemOnlyWhenTheOwnerAgrees)
{
    c->SetSelected(true);
    TOrganizedNode* group = model().GroupSelected("G", view.Settings());
    model().SelectAll(false);
    const QPoint target = group->Position;
    const auto dragAOnto = [&] {
        Press(a->Position);
        Drag(a->Position + QPoint(10, 10));
        Drag(target);
        Release(target);
    };

    dragAOnto();
    // Without an OnAddingToGroup handler, a drop onto the group adds nobody.
    EXPECT_FALSE(a->InGroup(group->ID)) << "no handler, nothing added";

    TEgoNetObject* offered = nullptr;
    // The handler receives a null dropped object and the group as onto. Clearing handled leaves
    // the adding to the view, which then puts A in the group and selects the group.
    view.OnAddingToGroup = [&](QObject*, TEgoNetObject* dropped, TEgoNetObject* onto, bool& handled) {
        EXPECT_EQ(dropped, nullptr);
        EXPECT_TRUE(handled) << "the flag starts true";
        offered = onto;
        handled = false;
    };
    model().SelectAll(false);
    // A is put back because the first drag left it on the group.
    a->Position = QPoint(100, 100);
    dragAOnto();
    EXPECT_EQ(offered, group);
    EXPECT_TRUE(a->InGroup(group->ID));
    EXPECT_TRUE(group->Selected());
}

TEST_F(InteractionTest, HandleDragMovesTheLinksMiddle)
{
    Click({200, 100});
    ASSERT_TRUE(ab->Selected());
    Press({200, 100});
    // A press on the handle of the selected link shows the size-all cursor. Unlike a person drag,
    // the middle follows the pointer during the drag, and the release point is where it ends.
    EXPECT_EQ(view.cursor().shape(), Qt::SizeAllCursor);
    Drag({200, 130});
    EXPECT_EQ(ab->MidPoint, QPoint(200, 130));
    Release({210, 150});
    EXPECT_EQ(ab->MidPoint, QPoint(210, 150));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(view.IsChanged());
}

TEST_F(InteractionTest, RightDragFromNodeToNodeLinksThemFromTheStart)
{
    LogEvents();
    // The name read before the gesture is the one the new link gets, as the AddLink event shows.
    const QString name = model().NextLinkName();
    Press({300, 100}, Qt::RightButton);
    Drag({250, 160});
    Drag({200, 220});
    Release({200, 220}, Qt::RightButton);
    ASSERT_EQ(model().LinkCount(), 2);
    TEgoNetEdge* link = model().GetLink(1);
    EXPECT_EQ(link->Source, b);
    EXPECT_EQ(link->Target, c);
    // Selects frame the owner's AddingLink question and the AddLink report that follows.
    EXPECT_EQ(events, QStringList({"Select", "AddingLink", "Select", "AddLink(" + name + ")", "Select"}));
    // A drag this long counts as a gesture, not a click, so no menu opens.
    EXPECT_FALSE(MenuShown());
}

TEST_F(InteractionTest, RightDragToEmptySpaceCreatesTheEndNodeWithoutAddNodeEvents)
{
    LogEvents();
    const QString name = model().NextNodeName();
    Press({100, 100}, Qt::RightButton);
    Drag({350, 260});
    Release({350, 260}, Qt::RightButton);
    ASSERT_EQ(model().NodeCount(), 4);
    TOrganizedNode* made = model().GetNode(3);
    EXPECT_EQ(made->Position, QPoint(350, 260));
    EXPECT_EQ(made->Caption(), name);
    // The end node made by a right-drag fires no AddingNode event, unlike a node added by a double
    // click.
    EXPECT_FALSE(events.contains("AddingNode"));
    ASSERT_EQ(model().LinkCount(), 2);
    EXPECT_EQ(model().GetLink(1)->Source, a);

    // The owner may refuse the link; the node stays.
    LogEvents(true);
    Press({100, 100}, Qt::RightButton);
    Drag({40, 260});
    Release({40, 260}, Qt::RightButton);
    EXPECT_EQ(model().NodeCount(), 5);
    EXPECT_EQ(model().LinkCount(), 2);
}

TEST_F(InteractionTest, RightDragBackOntoTheStartAsksForASelfLoop)
{
    TScriptedDialogs dialogs;
    // The first question is answered with the second button, Cancel; the next with the first, OK.
    dialogs.Answer(2);
    dialogs.Answer(1);
    const auto loopGesture = [&](QPoint start) {
        Press(start, Qt::RightButton);
        Drag(start + QPoint(40, 40));
        Drag(start);
        Release(start, Qt::RightButton);
    };
    loopGesture({100, 100});
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages()[0].Text, "Create self loop for A?");
    EXPECT_EQ(dialogs.Messages()[0].Captions, QStringList({"OK", "Cancel"}));
    EXPECT_EQ(model().LinkCount(), 1) << "Cancel creates nothing";

    loopGesture({100, 100});
    ASSERT_EQ(model().LinkCount(), 2);
    EXPECT_TRUE(model().GetLink(1)->IsSelfLoop());
    EXPECT_EQ(model().GetLink(1)->Source, a);

    // A group asks nothing and opens no menu.
    c->SetSelected(true);
    TOrganizedNode* group = model().GroupSelected("G", view.Settings());
    // A right-drag back onto a group asks nothing, so only the two earlier questions were shown.
    loopGesture(group->Position);
    EXPECT_EQ(dialogs.Messages().size(), 2);
    EXPECT_FALSE(MenuShown());
}

TEST_F(InteractionTest, ShortRightDragOpensTheMenuUnlessPopupsAreOff)
{
    Press({100, 100}, Qt::RightButton);
    // A three-pixel move still counts as a click, so the menu opens and no link is made.
    Drag({103, 100});
    Release({103, 100}, Qt::RightButton);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(model().LinkCount(), 1);
    // The menu is hidden so later MenuShown checks start from closed.
    menu().Menu().hide();

    view.ShowPopup = false;
    // With ShowPopup off, even a plain right click opens no menu.
    Click({30, 30}, Qt::RightButton);
    EXPECT_FALSE(MenuShown());
}

TEST_F(InteractionTest, DoubleClickEditsTheNodeOrLinkOrAddsANode)
{
    LogEvents();
    DoubleClick({100, 100});
    EXPECT_EQ(events.last(), "EditNode(A)");

    events.clear();
    DoubleClick({200, 100});
    EXPECT_EQ(events.last(), "EditLink()");

    events.clear();
    const QString name = model().NextNodeName();
    DoubleClick({60, 250});
    // A double click on empty space adds a person at that point. The owner's AddingNode question
    // and the AddNode report sit between two Selects.
    EXPECT_EQ(events, QStringList({"Select", "AddingNode", "AddNode(" + name + ")", "Select"}));
    EXPECT_EQ(model().GetNode(3)->Position, QPoint(60, 250));
}

TEST_F(InteractionTest, KeysRunTheirCommandsWhileTheirItemIsEnabled)
{
    LogEvents();
    // F5 adds a person at (200, 150) and starts the view blinking.
    Key(Qt::Key_F5);
    ASSERT_EQ(model().NodeCount(), 4);
    EXPECT_EQ(model().GetNode(3)->Position, QPoint(200, 150));
    EXPECT_TRUE(view.Blinking());

    // F2 with two nodes and their link selected edits the link.
    model().SelectAll(false);
    a->SetSelected(true);
    b->SetSelected(true);
    // UpdateLinkSelection selects ab because both of its ends are selected.
    model().UpdateLinkSelection();
    events.clear();
    Key(Qt::Key_F2);
    EXPECT_EQ(events, QStringList{"EditLink()"});

    // Ctrl+A selects all four persons.
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(model().SelectedNodeCount(), 4);

    // Before the menu has opened every key acts; once it opened with nothing selected, Delete
    // no longer does.
    Key(Qt::Key_Delete);
    EXPECT_FALSE(a->Enabled);
    model().EnableAll(true);
    model().SelectAll(false);
    // Opening the menu with nothing selected disables its DisableNodes item. Delete then stays off
    // even after A is selected, because the key follows the item's state from when the menu
    // opened.
    menu().Popup(view.mapToGlobal(QPoint(10, 10)));
    menu().Menu().hide();
    a->SetSelected(true);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(a->Enabled);
    EXPECT_FALSE(menu().Enabled(TGraphMenuItem::DisableNodes));
}

TEST_F(InteractionTest, HoverSetsTheCursorAndPulsesTheNode)
{
    // With animation on, hovering a person starts a pulse on it, and HoverIndex reports A as 0.
    view.Settings().Animation = true;
    Hover({100, 100});
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(view.HoverIndex(), 0);
    Hover({200, 100});
    // The cursor shows a hand over a person, a cross over a link, an arrow over empty space, and
    // size-all over the handle of a selected link.
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    Hover({200, 50});
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    ab->SetSelected(true);
    Hover({200, 100});
    EXPECT_EQ(view.cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(InteractionTest, DragFeedbackIsPaintedOverThePicture)
{
    // A white background makes any non-white pixel feedback painted by the drag.
    view.SetColor(0x00FFFFFF);
    Press({20, 20});
    Drag({150, 60});
    const QImage band = view.grab().toImage();
    // (20, 40) lies on the left edge of the band from (20, 20) to (150, 60), and it is white again
    // after the release.
    EXPECT_NE(band.pixel(20, 40), QColor(Qt::white).rgb()) << "the band's left edge";
    Release({150, 60});
    EXPECT_EQ(view.grab().toImage().pixel(20, 40), QColor(Qt::white).rgb());

    Press({300, 100}, Qt::RightButton);
    Drag({300, 200});
    // (300, 150) is midway along the right-drag line from B at (300, 100) to (300, 200).
    EXPECT_NE(view.grab().toImage().pixel(300, 150), QColor(Qt::white).rgb()) << "the link line";
    Release({300, 200}, Qt::RightButton);
}

// Event handlers may delete what a gesture holds; nothing of it may be touched afterwards.
TEST_F(InteractionTest, GesturesSurviveHandlersThatDeleteTheirObjects)
{
    // The first Select clears the view and deletes A, which the press has just taken. The rest of
    // the gesture must neither touch A nor fail.
    view.OnSelect = [&](QObject*) {
        view.OnSelect = nullptr;
        view.Clear(false);
    };
    Press({100, 100});
    Drag({130, 130});
    Release({130, 130});
    EXPECT_EQ(view.CurrentNode, nullptr);
    EXPECT_EQ(model().NodeCount(), 0);

    // The drop group goes while its blink is shown.
    a = AddNode({100, 100}, "A");
    c = AddNode({200, 220}, "C");
    c->SetSelected(true);
    TOrganizedNode* group = model().GroupSelected("G", view.Settings());
    model().SelectAll(false);
    bool asked = false;
    view.OnAddingToGroup = [&](QObject*, TEgoNetObject*, TEgoNetObject*, bool&) { asked = true; };
    // The timer deletes the group 20 ms later, while the drop's blink is shown. After that, the
    // owner is never asked and only A and C remain.
    QTimer::singleShot(20, &view, [&] { model().DeleteNode(group); });
    Press({100, 100});
    Drag({110, 110});
    Drag(group->Position);
    Release({200, 220});
    EXPECT_FALSE(asked);
    EXPECT_EQ(model().NodeCount(), 2);
}

// Nodes painted with this value are counted as QColor(255, 0, 0), so red sits in the low byte of
// these colour values.
constexpr uint32_t kRed = 0x000000FF;

// Pixels of the colour in the picture of the widget.
int Count(QWidget& widget, const QColor& colour)
{
    // Only exact matches count, so antialiased edge pixels in blended colours are left out.
    const QImage picture = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixelColor(x, y) == colour;
    return count;
}

// The same persons twice as large on the screen (View > Magnify): A at (100, 100) shows at (200, 200).
class MagnifiedViewTest : public InteractionTest
{
protected:
    MagnifiedViewTest()
    {
        view.Magnifier().SetFactor(2);
        // At factor 2 the 400 × 300 canvas becomes an 800 × 600 widget.
        view.resize(view.Magnifier().ToWidget(QSize(400, 300)));
    }
};

TEST_F(MagnifiedViewTest, ThePointerClicksDragsAndFramesWhatItPointsAt)
{
    EXPECT_EQ(view.size(), QSize(800, 600));
    EXPECT_EQ(view.CanvasSize(), QSize(400, 300));
    // ClientSize reports the canvas, not the widget, so layouts keep working in canvas units.
    EXPECT_EQ(view.ClientSize(), QSize(400, 300)) << "the layouts work on the canvas";

    Click({200, 200});
    EXPECT_EQ(Selected(), QStringList{"A"});
    // B at (300, 100) on the canvas shows at (600, 200) on the screen.
    Click({600, 200});
    EXPECT_EQ(Selected(), QStringList{"B"});

    // A drag of (60, 40) on the screen moves the person by (30, 20) on the canvas.
    Press({600, 200});
    Drag({630, 220});
    Drag({660, 240});
    Release({660, 240});
    // Halved, the screen drag of (60, 40) moves B by (30, 20), from (300, 100) to (330, 120).
    EXPECT_EQ(b->Position, QPoint(330, 120));

    // The frame from (360, 400) to (440, 480) is (180, 200) to (220, 240): round C alone.
    Press({360, 400});
    Drag({400, 440});
    Drag({440, 480});
    Release({440, 480});
    EXPECT_EQ(Selected(), QStringList{"C"});

    // A right click at B hands its canvas point to the owner's menus.
    QPoint asked;
    view.ShowPopup = false;
    view.OnContextRequest = [&asked](QPoint at) { asked = at; };
    // Halved, the screen point (662, 238) is the canvas point (331, 119).
    Click({662, 238}, Qt::RightButton);
    EXPECT_EQ(asked, QPoint(331, 119));
}

TEST_F(MagnifiedViewTest, ThePictureGrowsOnTheScreenAndPartsRepaintWhereTheyShow)
{
    for (TOrganizedNode* node : model().Nodes())
        node->Color = kRed;
    // With links off, only the persons paint red. Factor 1 gives the unmagnified count to compare
    // against.
    view.SetShowEdges(false);
    view.Magnifier().SetFactor(1);
    view.resize(view.Magnifier().ToWidget(QSize(400, 300)));
    const int plain = Count(view, QColor(255, 0, 0));
    // More than 900 red pixels keeps the 4:1 ratio from resting on a handful of pixels.
    ASSERT_GT(plain, 3 * 300);
    view.Magnifier().SetFactor(2);
    view.resize(view.Magnifier().ToWidget(QSize(400, 300)));
    const int magnified = Count(view, QColor(255, 0, 0));
    EXPECT_NEAR(double(magnified) / plain, 4.0, 0.5) << "twice as wide and twice as high";

    // A part of the canvas repaints where the screen shows it.
    const QRegion shown = view.Magnifier().ToWidget(QRegion(10, 20, 5, 5));
    EXPECT_TRUE(shown.contains(QRect(20, 40, 10, 10)));
    EXPECT_FALSE(shown.contains(QRect(8, 18, 3, 3)));
    // The screen pixels 21 to 29 halve to canvas pixels 10 to 14, so the rect grows back to whole
    // canvas pixels: (10, 20, 5, 5).
    EXPECT_EQ(view.Magnifier().ToCanvas(QRect(21, 41, 9, 9)), QRect(10, 20, 5, 5));
}

} // namespace
