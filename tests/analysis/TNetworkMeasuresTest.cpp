// The measures of every person, written into the persons' attributes; cancelling and computing
// on two threads.
#include "AnalysisTestSupport.h"

#include "analysis/TCircles.h"
#include "analysis/TNetworkMeasures.h"
#include "analysis/TNetworkReport.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

namespace {

// Each person linked to the next on a ring and to one far across it.
std::vector<std::pair<int, int>> RingWithChords(int persons)
{
    std::vector<std::pair<int, int>> links;
    for (int i = 0; i < persons; ++i)
        links.insert(links.end(), {{i, (i + 1) % persons}, {i, (i * 7 + 3) % persons}});
    return links;
}

TEST(TNetworkMeasures, ApplyingReplacesEveryValue)
{
    auto model = Network(3, {});
    ApplyMeasures(*model, ComputeMeasures(TAnalysisGraph(*model)));
    // Without links no one has a constraint, which the persons and the exports still carry as "na".
    EXPECT_EQ(model->GetNode(0)->Attributes.filter(QStringLiteral("net_")).size(), kMeasureCount);
    EXPECT_EQ(Value(model->GetNode(0), TNetworkMeasures::AttributeName(TMeasure::Constraint)), "na");
    model->NewLink(model->GetNode(0), model->GetNode(1), QStringLiteral("friend"), QString());
    const TAnalysisGraph graph(*model);
    TOrganizedNode* group = model->NewNode(QPoint(), QStringLiteral("Group"));
    group->IsGroup = true;
    TOrganizedNode* added = model->NewNode(QPoint(), QStringLiteral("Added"));
    model->DeleteNode(model->GetNode(2));
    model->SetModified(false);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    ApplyMeasures(*model, ComputeMeasures(graph));
    QLocale::setDefault(before);

    const QString degree = TNetworkMeasures::AttributeName(TMeasure::Degree);
    const QString closeness = TNetworkMeasures::AttributeName(TMeasure::Closeness);
    EXPECT_EQ(degree, "net_degree");
    EXPECT_EQ(Value(model->GetNode(0), degree), "1");
    // Closeness 1/2 in the user's notation, which the Display page reads as a number.
    EXPECT_EQ(Value(model->GetNode(0), closeness), "0,5");
    EXPECT_EQ(Value(model->GetNode(0), TNetworkMeasures::AttributeName(TMeasure::Constraint)), "1");
    for (const TOrganizedNode* node : {group, added}) {
        for (int m = 0; m < kMeasureCount; ++m)
            EXPECT_EQ(Value(node, TNetworkMeasures::AttributeName(TMeasure(m))), "na") << node->Caption().toStdString();
    }
    for (const TOrganizedNode* node : model->Nodes())
        EXPECT_EQ(node->Attributes.filter(QStringLiteral("net_")).size(), kMeasureCount);
    EXPECT_TRUE(model->Modified());
}

TEST(TNetworkMeasures, AttributeTextsAreNumbersWithoutExponent)
{
    EXPECT_EQ(TNetworkMeasures::AttributeText(1234567.891), "1234568");
    EXPECT_EQ(TNetworkMeasures::AttributeText(0.0000123456789), "0.0000123457");
    EXPECT_EQ(TNetworkMeasures::AttributeText(2.5), "2.5");
    EXPECT_EQ(TNetworkMeasures::AttributeText(-1e-15), "0");
    EXPECT_EQ(TNetworkMeasures::AttributeText(std::nan("")), "");
}

TEST(TNetworkMeasures, CancelStopsInsideIgraphAndTheNextRunWorks)
{
    const TAnalysisGraph large(*Network(3000, RingWithChords(3000)));
    const TAnalysisGraph chain(*Network(3, {{0, 1}, {1, 2}}));
    // At 30 % the measures' betweenness runs, which asks igraph's progress handler; at 90 % the
    // report's distances, which ask its interruption handler.
    const std::function<void(TAnalysisProgress*)> runs[] = {[&](TAnalysisProgress* p) { ComputeMeasures(large, p); },
                                                            [&](TAnalysisProgress* p) { TNetworkReport(large, p); }};
    for (const int cancelAt : {30, 90}) {
        TAnalysisProgress progress;
        std::vector<int> seen;
        progress.OnProgress = [&](int percent) {
            seen.push_back(percent);
            if (percent >= cancelAt)
                progress.Cancel();
        };
        EXPECT_THROW(runs[cancelAt / 90](&progress), EAnalysisCancelled);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        // Nothing was reported after the step that cancelled, and the work had not come to its
        // end: it stopped there. (Steps are not even: the child process's share of the paths
        // comes in as it takes them.)
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(std::find_if(seen.begin(), seen.end(), [&](int percent) { return percent >= cancelAt; }),
                  seen.end() - 1);
        EXPECT_LT(seen.back(), 100);

        TAnalysisProgress fresh;
        seen.clear();
        fresh.OnProgress = [&](int percent) { seen.push_back(percent); };
        EXPECT_DOUBLE_EQ(ComputeMeasures(chain, &fresh).Value(TMeasure::Betweenness, 1), 1);
        EXPECT_EQ(seen.front(), 0);
        EXPECT_EQ(seen.back(), 100);
        fresh.Cancel();
        EXPECT_THROW(FindCircles(large, kCircleSeed, &fresh), EAnalysisCancelled);
    }
}

TEST(TNetworkMeasures, ComputationsOnTwoThreadsWaitForEachOther)
{
    const TAnalysisGraph first(*Network(400, RingWithChords(400)));
    const TAnalysisGraph second(*Network(40, {{0, 1}, {1, 2}, {2, 0}, {2, 3}}));
    const TNetworkMeasures alone = ComputeMeasures(first);
    TNetworkMeasures together;
    std::thread worker([&] { together = ComputeMeasures(first); });
    for (int i = 0; i < 20; ++i)
        EXPECT_DOUBLE_EQ(ComputeMeasures(second).Value(TMeasure::Betweenness, 2), 2.0 / (39 * 38 / 2.0));
    worker.join();
    // ARPACK, behind the eigenvector centrality, starts from a random vector: the last digits vary.
    for (size_t m = 0; m < kMeasureCount; ++m) {
        for (size_t i = 0; i < alone.Values[m].size(); ++i)
            ASSERT_NEAR(together.Values[m][i], alone.Values[m][i], 1e-9) << m << ' ' << i;
    }
}

} // namespace
