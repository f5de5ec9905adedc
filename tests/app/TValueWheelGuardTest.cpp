#include "app/dialogs/TValueWheelGuard.h"

#include "app/SettingsFiles.h"
#include "app/dialogs/TfrmAttributeBasedPerson.h"
#include "app/dialogs/TfrmDisplayDefaults.h"
#include "app/dialogs/TfrmLookByAttribute.h"
#include "app/pages/TfrmPageConnections.h"
#include "app/pages/TfrmPageDisplay.h"
#include "app/pages/TfrmPagePersons.h"
#include "view/TEgoNetGraphEx.h"

#include <QAbstractSlider>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What a value control shows: its text and, for a list, which entry.
QString ValueOf(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return QString::number(combo->currentIndex()) + QLatin1Char(':') + combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spin->text();
    return QString::number(static_cast<const QAbstractSlider*>(control)->value());
}

// One turn of the wheel over the middle of the control; whether the control kept the event.
bool Roll(QWidget* control, int notches)
{
    const QPointF at = QRectF(control->rect()).center();
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &wheel);
    return wheel.isAccepted();
}

class ValueWheelTest : public ::testing::Test
{
protected:
    ValueWheelTest()
    {
        SetSettingsDirectory(dir.path());
        TEgoNetModel& model = host.Graph().Model();
        TOrganizedNode* ann = model.NewNode({50, 50}, "Ann");
        TOrganizedNode* bob = model.NewNode({150, 50}, "Bob");
        for (TOrganizedNode* person : {ann, bob})
            person->Attributes.AddAttribute("age", person == ann ? "30" : "40");
        model.NewLink(ann, bob, "friend", "");
    }
    ~ValueWheelTest() override { SetSettingsDirectory(QString()); }

    // Calls visit(control) for each value control with entries or a range that the form shows,
    // once it is up and active as the user sees it, and with each tab of the form in turn; the
    // number of controls visited.
    int VisitValueControls(QWidget& form, const std::function<void(QWidget*)>& visit)
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QList<QWidget*> seen;
        const auto visitShown = [&] {
            // The window gives its first control the focus: the pointer rests on the form instead.
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
            for (QWidget* child : form.findChildren<QWidget*>()) {
                const auto* combo = qobject_cast<const QComboBox*>(child);
                if (TValueWheelGuard::IsValueControl(child) && child->isVisible() && child->isEnabled()
                    && (!combo || combo->count() > 0) && !seen.contains(child)) {
                    seen << child;
                    SCOPED_TRACE(child->objectName().toStdString());
                    visit(child);
                }
            }
        };
        visitShown();
        for (QTabWidget* tabs : form.findChildren<QTabWidget*>())
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                visitShown();
            }
        return int(seen.size());
    }

    QTemporaryDir dir;
    TEgoNetGraphEx host;
};

// A page attached to the graph, as the main window docks it.
template <typename Page>
std::unique_ptr<QWidget> AttachedPage(TEgoNetGraphEx& host, const QString&)
{
    auto page = std::make_unique<Page>();
    page->AttachGraph(&host);
    return page;
}

// Every page and dialog with value controls, built as the program builds it.
std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>(TEgoNetGraphEx&, const QString&)>>> Forms()
{
    return {
        {"Persons page", AttachedPage<TfrmPagePersons>},
        {"Connections page", AttachedPage<TfrmPageConnections>},
        {"Display page", AttachedPage<TfrmPageDisplay>},
        {"Size by attribute",
         [](TEgoNetGraphEx& host, const QString&) -> std::unique_ptr<QWidget> {
             return std::make_unique<TfrmLookByAttribute>(host.Graph().Model(), TLookKind::Size, "Size by attribute");
         }},
        {"Filter",
         [](TEgoNetGraphEx& host, const QString&) -> std::unique_ptr<QWidget> {
             return std::make_unique<TfrmAttributeBasedPerson>(host.Graph().Model());
         }},
        {"Display defaults",
         [](TEgoNetGraphEx&, const QString& folder) -> std::unique_ptr<QWidget> {
             return std::make_unique<TfrmDisplayDefaults>(folder + "/enDispSettings.ini");
         }},
    };
}

TEST_F(ValueWheelTest, EveryValueControlOfEveryFormTakesTheWheelOnlyWithTheFocus)
{
    TValueWheelGuard guard(*QCoreApplication::instance());
    for (const auto& [name, make] : Forms()) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> form = make(host, dir.path());
        const int visited = VisitValueControls(*form, [](QWidget* control) {
            // Only a click or Tab gives the focus, never the wheel.
            EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
            EXPECT_FALSE(control->hasFocus());
            const QString before = ValueOf(control);
            for (const int notches : {1, -1, -3, 3}) {
                EXPECT_FALSE(Roll(control, notches)) << "left unaccepted, the wheel goes on to the page";
                EXPECT_EQ(ValueOf(control), before);
            }
            // Reached with Tab, it takes the wheel; at one end of its range it moves one way only.
            control->setFocus(Qt::TabFocusReason);
            Roll(control, -1);
            if (ValueOf(control) == before)
                Roll(control, 1);
            EXPECT_NE(ValueOf(control), before);
        });
        EXPECT_GT(visited, 0);
    }
}

TEST(ValueWheelGuard, FocusThatCameByItselfDoesNotLetTheWheelEdit)
{
    TValueWheelGuard guard(*QCoreApplication::instance());
    QTabWidget tabs;
    auto* name = new QLineEdit;
    auto* second = new QWidget;
    auto* width = new QSpinBox(second);
    tabs.addTab(name, "Name");
    tabs.addTab(second, "Width");
    tabs.show();
    tabs.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tabs));
    name->setFocus(Qt::MouseFocusReason);
    // The page shown takes the focus from the one hidden and puts it on its first control.
    tabs.setCurrentIndex(1);
    ASSERT_TRUE(width->hasFocus());
    for (const int notches : {1, -1}) {
        EXPECT_FALSE(Roll(width, notches));
        EXPECT_EQ(width->value(), 0);
    }
    // A click on it is the user's choice.
    QTest::mouseClick(width, Qt::LeftButton, {}, QPoint(5, width->height() / 2));
    EXPECT_TRUE(Roll(width, 1));
    EXPECT_EQ(width->value(), 1);
}

TEST(ValueWheelGuard, AComboBoxChosenKeepsTheWheelAfterItsListCloses)
{
    TValueWheelGuard guard(*QCoreApplication::instance());
    QWidget form;
    auto* name = new QLineEdit(&form);
    auto* combo = new QComboBox(&form);
    combo->move(0, 40);
    combo->addItems({"always", "when readable", "never"});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    name->setFocus(Qt::TabFocusReason);
    // A click opens its list, which takes the focus while it is open; the second entry is picked
    // there.
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    list->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_FALSE(list->window()->isVisible());
    ASSERT_TRUE(combo->hasFocus());
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_TRUE(Roll(combo, -1));
    EXPECT_EQ(combo->currentIndex(), 2);
}

TEST(ValueWheelGuard, AnUnfocusedSliderPassesTheWheelOnAScrollBarKeepsIt)
{
    TValueWheelGuard guard(*QCoreApplication::instance());
    QWidget form;
    auto* bar = new QScrollBar(Qt::Vertical, &form);
    auto* slider = new QSlider(Qt::Vertical, &form);
    for (QAbstractSlider* control : {static_cast<QAbstractSlider*>(bar), static_cast<QAbstractSlider*>(slider)})
        control->setRange(0, 100);
    slider->setValue(50);
    form.show();
    EXPECT_TRUE(Roll(bar, -1));
    EXPECT_GT(bar->value(), 0);
    for (const int notches : {1, -1}) {
        EXPECT_FALSE(Roll(slider, notches));
        EXPECT_EQ(slider->value(), 50);
    }
}

} // namespace
