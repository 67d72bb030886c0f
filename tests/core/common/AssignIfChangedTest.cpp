/*
 * Checks that assignIfChanged stores a value and emits the given signal only when the value
 * differs, and that its result tells which happened. The spy counts over the whole test, so the
 * expected counts are running totals: one after the text changes, two after the number does.
 */
#include "core/common/AssignIfChanged.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>

using namespace tuckbay;

namespace {

// Emits nothing itself, so what the spy counts comes from assignIfChanged.
class Observed final : public QObject {
    Q_OBJECT

public:
    QString text;
    std::optional<int> number;

signals:
    void changed();
};

TEST(AssignIfChanged, AssignsAndNotifiesOnlyOnARealChange)
{
    Observed observed;
    QSignalSpy changed(&observed, &Observed::changed);

    EXPECT_TRUE(assignIfChanged(&observed, observed.text, QStringLiteral("a"), &Observed::changed));
    EXPECT_EQ(observed.text, "a");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(assignIfChanged(&observed, observed.text, QStringLiteral("a"), &Observed::changed));
    EXPECT_EQ(changed.count(), 1);

    // An absent value differs from every present one, zero included.
    EXPECT_TRUE(assignIfChanged(&observed, observed.number, 0, &Observed::changed));
    EXPECT_EQ(observed.number, 0);
    EXPECT_FALSE(assignIfChanged(&observed, observed.number, 0, &Observed::changed));
    EXPECT_EQ(changed.count(), 2);
}

} // namespace

#include "AssignIfChangedTest.moc"
