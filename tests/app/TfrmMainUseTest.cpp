#include "app/mainwindow/TfrmMain.h"

#include "MainWindowTestSupport.h"
#include "app/pages/TfrmPagePersons.h"
#include "settings/TIniFile.h"
#include "view/TEgoNetGraphEx.h"
#include "view/TGraphDocument.h"

#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>

namespace {

class UseTest : public MainWindowTest
{
protected:
    // Two linked persons at known places, the graph as opened.
    void TwoPersons()
    {
        ann = model().NewNode({100, 100}, "Ann");
        bob = model().NewNode({300, 150}, "Bob");
        model().NewLink(ann, bob, "friend", "");
        window.InitPages(false);
        QCoreApplication::processEvents();
    }
    bool LayingOut() { return window.Document().LayoutRunning(); }

    TOrganizedNode* ann = nullptr;
    TOrganizedNode* bob = nullptr;
};

TEST_F(UseTest, TheWindowFitsTheScreenAndTheFormsScrollInsteadOfStretchingIt)
{
    QCoreApplication::processEvents();
    const QRect work = window.screen()->availableGeometry();
    EXPECT_TRUE(work.contains(window.frameGeometry())) << "title bar and all on the screen";
    // Every form lies in a scroll area of its tab, so that no form sets the window's height.
    for (QWidget* page : {static_cast<QWidget*>(&window.PagePersons()), window.findChild<QWidget*>("TfrmPageDisplay")}) {
        auto* area = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
        ASSERT_NE(area, nullptr) << page->objectName().toStdString();
        EXPECT_TRUE(area->widgetResizable());
    }
    EXPECT_LT(window.minimumSizeHint().height(), 600);
    // The pane is as wide as the widest form: no form scrolls sideways at first.
    auto* area = window.PagePersons().parentWidget()->parentWidget();
    EXPECT_GE(area->width(), window.PagePersons().minimumSizeHint().width());
    // A larger window is a larger graph, not a larger pane.
    const int pane = window.findChild<QSplitter*>("Splitter1")->sizes().first();
    const int graph = window.G().width();
    window.resize(window.width() - 50, window.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.findChild<QSplitter*>("Splitter1")->sizes().first(), pane);
    EXPECT_EQ(window.G().width(), graph - 50);
}

TEST_F(UseTest, ADraggedPersonStaysWhereItIsDroppedAndAClickArrangesTheGraphAroundIt)
{
    TwoPersons();
    TEgoNetGraphDisplay& graph = view();
    QTest::mousePress(&graph, Qt::LeftButton, {}, ann->Position);
    EXPECT_FALSE(LayingOut()) << "a press may begin a drag";
    QTest::mouseMove(&graph, QPoint(150, 130));
    QTest::mouseMove(&graph, QPoint(180, 200));
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, QPoint(180, 200));
    EXPECT_EQ(ann->Position, QPoint(180, 200));
    EXPECT_FALSE(LayingOut());

    QTest::mouseClick(&graph, Qt::LeftButton, {}, bob->Position);
    EXPECT_TRUE(LayingOut()) << "a click that does not move chooses the person";
    window.Document().PauseLayout();

    // Switched off, choosing a person arranges nothing; the choice is kept in the settings file.
    Action("ArrangeAround1")->trigger();
    EXPECT_FALSE(TIniFile(ProgramIniPath()).ReadBool("Graph", "ArrangeAroundChosenPerson", true));
    window.Document().LayoutDone();
    QTest::mouseClick(&graph, Qt::LeftButton, {}, ann->Position);
    EXPECT_FALSE(LayingOut());
    Action("ArrangeAround1")->trigger();
    EXPECT_TRUE(TIniFile(ProgramIniPath()).ReadBool("Graph", "ArrangeAroundChosenPerson", false));
}

TEST_F(UseTest, EnableAllChangesTheNetworkOnlyWhenSomebodyWasHidden)
{
    TwoPersons();
    view().SetIsChanged(false);
    window.tbEnableAllClick();
    EXPECT_FALSE(view().IsChanged()) << "nobody was hidden";
    bob->Enabled = false;
    window.tbEnableAllClick();
    EXPECT_TRUE(bob->Enabled);
    EXPECT_TRUE(view().IsChanged());
}

} // namespace
