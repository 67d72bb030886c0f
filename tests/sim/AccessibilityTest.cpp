/*
 * Checks the simulator's accessibility port from a client's side: an element made from a pid leads
 * through AXExtrasMenuBar or AXMenuBar to AXChildren, and the child elements then answer
 * attributes and take actions. Each test gets a fresh fixture, and some change its desktop or
 * permissions to provoke one kind of failure. Several keep elements across such a change, because
 * what an old element then answers is the thing being checked.
 */
#include "support/SimFixture.h"

#include <gmock/gmock.h>

using namespace tuckbay;
using namespace tuckbay::sim;
using namespace std::chrono_literals;

namespace {

class AccessibilityTest : public testing::Test {
protected:
    Accessibility& ax() { return fixture.platform.ports().accessibility; }

    // Walks from the application to its extras bar and on to the bar's children, so access must be
    // granted and the application must be running, responsive and have items. Failed steps are
    // recorded with EXPECT because ASSERT cannot be used in a function that returns a value;
    // std::get then throws if the result holds another type.
    std::vector<AXElement> itemsOf(qint32 pid)
    {
        const AXAttributeResult bar = ax().copyAttributeValue(ax().createApplication(pid), "AXExtrasMenuBar");
        EXPECT_TRUE(bar.isSuccess());
        const AXAttributeResult children
            = ax().copyAttributeValue(std::get<AXElement>(bar.value), "AXChildren");
        EXPECT_TRUE(children.isSuccess());
        return std::get<std::vector<AXElement>>(children.value);
    }

    SimFixture fixture;
};

TEST_F(AccessibilityTest, ItemsAnswerTheirAttributesInTheApplicationsOwnOrder)
{
    const std::vector<AXElement> items = itemsOf(101);
    ASSERT_EQ(items.size(), 2u);
    // The a1 item starts at x = 782, before the app menus end at 790, and that overlap keeps it
    // from being shown.
    EXPECT_EQ(ax().copyAttributeValue(items[0], "AXIdentifier").value, AXValue(QString("a1")));
    EXPECT_EQ(ax().copyAttributeValue(items[0], "AXTitle").value, AXValue(QString("A")));
    EXPECT_EQ(ax().copyAttributeValue(items[1], "AXDescription").value, AXValue(QString("Alpha Two")));
    // Not shown, yet in the tree with its computed frame.
    EXPECT_EQ(ax().copyAttributeValue(items[0], "AXPosition").value, AXValue(QPointF(782, 0)));
    EXPECT_EQ(ax().copyAttributeValue(items[1], "AXSize").value, AXValue(QSizeF(20, 24)));
}

// What Tuckbay reads to know where the app menus end.
TEST_F(AccessibilityTest, TheMenuBarsOwnerListsItsMenusUpToTheirEnd)
{
    const std::optional<RunningApplication> owner
        = fixture.platform.ports().workspace.menuBarOwningApplication();
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->processIdentifier, fixture.platform.desktop().ownPid() + 1);
    const AXAttributeResult bar
        = ax().copyAttributeValue(ax().createApplication(owner->processIdentifier), "AXMenuBar");
    ASSERT_TRUE(bar.isSuccess());
    const AXAttributeResult menus = ax().copyAttributeValue(std::get<AXElement>(bar.value), "AXChildren");
    ASSERT_TRUE(menus.isSuccess());
    const auto& elements = std::get<std::vector<AXElement>>(menus.value);
    // One element stands for all the menus: it starts at 0 and is 790 wide, so position plus size
    // gives their end.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(ax().copyAttributeValue(elements[0], "AXPosition").value, AXValue(QPointF(0, 0)));
    EXPECT_EQ(ax().copyAttributeValue(elements[0], "AXSize").value, AXValue(QSizeF(790, 24)));
    // The menus can be read but not pressed: the action fails although the same element has just
    // answered its attributes.
    EXPECT_EQ(ax().performAction(elements[0], "AXPress"), AXError::invalidUIElement);
}

TEST_F(AccessibilityTest, AbsentValuesAndUnknownAttributesFail)
{
    const std::vector<AXElement> items = itemsOf(101);
    // noValue marks a known attribute that this item leaves empty; attributeUnsupported marks a
    // name that is not answered at all.
    EXPECT_EQ(ax().copyAttributeValue(items[1], "AXIdentifier").error, AXError::noValue);
    EXPECT_EQ(ax().copyAttributeValue(items[1], "AXTitle").error, AXError::noValue);
    EXPECT_EQ(ax().copyAttributeValue(items[1], "AXRoleDescription").error, AXError::attributeUnsupported);
    // An application without items has no extras bar.
    EXPECT_EQ(
        ax().copyAttributeValue(ax().createApplication(104), "AXExtrasMenuBar").error, AXError::noValue);
    // These two fail one step earlier than 104: the application element itself is invalid, where
    // 104 is a valid application without a bar.
    EXPECT_EQ(ax().copyAttributeValue(ax().createApplication(105), "AXExtrasMenuBar").error,
        AXError::invalidUIElement);
    EXPECT_EQ(ax().copyAttributeValue(ax().createApplication(999), "AXExtrasMenuBar").error,
        AXError::invalidUIElement);
}

TEST_F(AccessibilityTest, EveryCallIsRefusedWhileNotTrusted)
{
    // Has to come first, since itemsOf needs the access that the next line takes away. Elements
    // obtained earlier are refused just like new ones.
    const std::vector<AXElement> items = itemsOf(101);
    fixture.platform.permissions().setGranted(PermissionKind::accessibility, false);
    EXPECT_EQ(
        ax().copyAttributeValue(ax().createApplication(101), "AXExtrasMenuBar").error, AXError::apiDisabled);
    EXPECT_EQ(ax().copyAttributeValue(items[1], "AXTitle").error, AXError::apiDisabled);
    EXPECT_EQ(ax().setMessagingTimeout(items[1], 500ms), AXError::apiDisabled);
    EXPECT_EQ(ax().performAction(items[1], "AXPress"), AXError::apiDisabled);
    EXPECT_TRUE(fixture.eventsOfType("menuOpened").isEmpty());
}

TEST_F(AccessibilityTest, AnUnresponsiveApplicationFailsOnceItsTimeoutHasPassed)
{
    const AXElement app = ax().createApplication(103);
    // The timeout belongs to this one element, not to the process, so a second element made for
    // 103 does not inherit it.
    EXPECT_EQ(ax().setMessagingTimeout(app, 250ms), AXError::success);
    EXPECT_EQ(ax().copyAttributeValue(app, "AXExtrasMenuBar").error, AXError::cannotComplete);
    EXPECT_EQ(fixture.clock.blockedTime(), 250ms);
    // Without a timeout of its own an element waits the system's default.
    EXPECT_EQ(ax().copyAttributeValue(ax().createApplication(103), "AXExtrasMenuBar").error,
        AXError::cannotComplete);
    // blockedTime adds up over the calls: 250 ms from the first and 6000 ms of default waiting
    // give 6250 ms.
    EXPECT_EQ(fixture.clock.blockedTime(), 6250ms);
}

TEST_F(AccessibilityTest, ActionsSucceedOnlyWhenListedAndShown)
{
    const std::vector<AXElement> alpha = itemsOf(101);
    const std::vector<AXElement> beta = itemsOf(102);
    EXPECT_EQ(ax().performAction(alpha[1], "AXPress"), AXError::success);
    // Which action opens a menu depends on the item: beta answers AXShowMenu but not AXPress.
    EXPECT_EQ(ax().performAction(beta[0], "AXPress"), AXError::actionUnsupported);
    EXPECT_EQ(ax().performAction(beta[0], "AXShowMenu"), AXError::success);
    EXPECT_EQ(ax().performAction(alpha[0], "AXPress"), AXError::cannotComplete); // not shown
    EXPECT_EQ(ax().performAction(alpha[1], "AXRaise"), AXError::actionUnsupported);

    const QJsonArray opened = fixture.eventsOfType("menuOpened");
    // Five actions were tried and two succeeded, so the count also proves that the failed ones
    // opened nothing.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0]["id"], "com.example.alpha::item-1");
    EXPECT_EQ(opened[0]["via"], "AXPress");
    EXPECT_EQ(opened[1]["id"], "com.example.beta::b");
    EXPECT_EQ(opened[1]["via"], "AXShowMenu");
}

TEST_F(AccessibilityTest, ElementsOfAQuitApplicationAreInvalid)
{
    // Kept across the quit and the relaunch. The pid is 102 both times, so a lookup by pid alone
    // would wrongly bring this element back to life; the last check walks the tree again to reach
    // the new item.
    const std::vector<AXElement> beta = itemsOf(102);
    fixture.platform.desktop().quit(102);
    EXPECT_EQ(ax().copyAttributeValue(beta[0], "AXPosition").error, AXError::invalidUIElement);
    EXPECT_EQ(ax().performAction(beta[0], "AXShowMenu"), AXError::invalidUIElement);
    fixture.platform.desktop().launch(102);
    // A relaunched application's items are new elements.
    EXPECT_EQ(ax().copyAttributeValue(beta[0], "AXPosition").error, AXError::invalidUIElement);
    EXPECT_EQ(itemsOf(102).size(), 1u);
}

} // namespace
