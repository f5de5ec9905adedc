/*
 * Tests the undo history attached to a graph view. Each fixture builds two linked persons, resets
 * the history so that network is the starting state, and routes every OnEdited event of the view
 * into history.Record under its step name. The tests edit through commands, mouse drags or direct
 * Edited calls. They then take the pending step by flushing or by turning the event loop, and
 * check the undo and redo texts, the restored model, the changed flag against the saved state, and
 * the byte cap.
 */
#include "view/TUndoHistory.h"

#include "ViewTestSupport.h"

#include "settings/GraphFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class UndoHistoryTest : public ViewTest
{
protected:
    UndoHistoryTest()
    {
        ann = AddNode({100, 100}, "Ann");
        bob = AddNode({200, 100}, "Bob");
        Connect(ann, bob);
        // Reset after building Ann and Bob, so that they are the base state: undoing everything
        // returns to two linked persons and not to an empty network.
        history.Reset();
        // Without this hook no edit reaches the history, so no test would see any step.
        view.OnEdited = [this](QObject*, const QString& step) { history.Record(step); };
    }
    QStringList Captions()
    {
        QStringList captions;
        for (const TOrganizedNode* node : model().Nodes())
            captions << node->Caption();
        return captions;
    }
    // Writes the file and marks the history saved, returning the bytes so that two saves can be
    // compared byte for byte.
    QByteArray Saved(const QString& name)
    {
        const QString path = dir.filePath(name);
        view.WriteGraphFile(path);
        history.MarkSaved();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir dir;
    TUndoHistory history{view};
    TOrganizedNode* ann;
    TOrganizedNode* bob;
};

TEST_F(UndoHistoryTest, ACommandIsOneStepThatUndoesAndRedoesByName)
{
    ann->SetSelected(true);
    commands().DeleteNodes();
    // The step is only taken once processEvents runs, so CanUndo turns true after the next line
    // and not before.
    EXPECT_FALSE(history.CanUndo()) << "the step is taken at the next turn of the event loop";
    QCoreApplication::processEvents();
    ASSERT_TRUE(history.CanUndo());
    EXPECT_EQ(history.UndoText(), "Undo Delete Persons");

    history.Undo();
    EXPECT_EQ(Captions(), QStringList({"Ann", "Bob"}));
    EXPECT_EQ(model().LinkCount(), 1);
    EXPECT_EQ(model().GetLink(0)->Source, model().GetNode(0)) << "links join the restored persons";
    EXPECT_EQ(history.RedoText(), "Redo Delete Persons");
    history.Redo();
    EXPECT_EQ(Captions(), QStringList{"Bob"});

    // A new step after an undo drops what could be redone.
    history.Undo();
    model().GetNode(1)->SetSelected(true);
    commands().FreezeNodes();
    // Flush takes the pending step at once, without waiting for the event loop.
    history.Flush();
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoText(), "Undo Freeze Persons");
}

TEST_F(UndoHistoryTest, AWholeDragIsOneStepAndUndoingToTheSavedStateClearsTheChange)
{
    // Saving first makes this the saved state, so undoing back to it should clear IsChanged.
    const QByteArray before = Saved("a.eng");
    EXPECT_FALSE(view.IsChanged());
    Press({100, 100});
    Drag({120, 110});
    Drag({150, 130});
    Drag({160, 140});
    Release({160, 140});
    history.Flush();
    ASSERT_NE(ann->Position, QPoint(100, 100));
    EXPECT_EQ(history.UndoText(), "Undo Move Persons");
    EXPECT_TRUE(view.IsChanged());

    history.Undo();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(view.IsChanged());
    EXPECT_EQ(model().GetNode(0)->Position, QPoint(100, 100));
    EXPECT_EQ(Saved("b.eng"), before) << "the file after undo and save is the file before the step";
    history.Redo();
    EXPECT_TRUE(view.IsChanged());
}

TEST_F(UndoHistoryTest, EditsOfOneActionJoinAndTheCapDropsTheOldestSteps)
{
    AddNode({10, 10}, "a");
    view.Edited("Delete Persons");
    AddNode({20, 10}, "b");
    // Two Edited calls with no flush between them join into one step named by the last, so a
    // single Undo empties the history and Redo reads "Cut".
    view.Edited("Cut");
    history.Flush();
    history.Undo();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.RedoText(), "Redo Cut");

    // A cap of three times the current size forces the six added steps to push out the oldest
    // ones.
    history.Cap = history.Bytes() * 3;
    for (int i = 0; i < 6; ++i) {
        AddNode({10 * i, 10}, QString::number(i));
        view.Edited("Add Person");
        history.Flush();
    }
    EXPECT_TRUE(history.Dropped());
    EXPECT_LE(history.Bytes(), history.Cap);
    EXPECT_TRUE(history.UndoText().endsWith("(oldest steps dropped)"));
    while (history.CanUndo())
        history.Undo();
    // With the oldest states dropped, undoing all that is left cannot get back to the two-person
    // start.
    EXPECT_GT(model().NodeCount(), 2) << "the oldest states are gone";
}

TEST_F(UndoHistoryTest, AnEditThatChangesNothingIsNoStepAndNoChange)
{
    TOrganizedNode* cy = AddNode({10, 10}, "Cy");
    view.Edited("Add Person");
    history.MarkSaved();
    view.SetIsChanged(false);
    cy->SetSelected(true);
    view.Edited("Edit Persons");
    EXPECT_TRUE(view.IsChanged());
    // Selecting set IsChanged, but Flush finds the network equal to the saved one, takes no step
    // and clears the flag again.
    EXPECT_FALSE(history.Flush()) << "selecting is no edit";
    EXPECT_FALSE(view.IsChanged()) << "the network is as saved";
    EXPECT_EQ(history.UndoText(), "Undo Add Person");

    cy->Attributes.AddAttribute("city", "Oslo");
    view.Edited("Edit Persons");
    EXPECT_TRUE(history.Flush());
    // The caption lives in the file's header, not among the persons, yet renaming still counts as
    // a step.
    view.Caption = "Friends";
    view.Edited("Rename");
    EXPECT_TRUE(history.Flush()) << "what the file's header holds counts too";
    EXPECT_EQ(history.UndoText(), "Undo Rename");
}

} // namespace
