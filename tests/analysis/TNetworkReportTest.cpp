// The summary report: its figures, the words for what is not defined, and its four forms.
#include "AnalysisTestSupport.h"

#include "analysis/TNetworkReport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every form of the report, none saying "nan" or "inf".
void ExpectEveryFormInWords(const TNetworkReport& report)
{
    const QString forms[] = {report.Text(), report.Html(), QString::fromUtf8(report.Csv()),
                             QString::fromUtf8(report.Json())};
    for (const QString& form : forms) {
        EXPECT_FALSE(form.contains(QLatin1String("nan"), Qt::CaseInsensitive)) << form.toStdString();
        EXPECT_FALSE(form.contains(QLatin1String("inf"), Qt::CaseInsensitive)) << form.toStdString();
    }
    EXPECT_FALSE(QJsonDocument::fromJson(report.Json()).isNull());
}

TEST(TNetworkReport, SaysInWordsWhatIsNotDefined)
{
    const TNetworkReport empty{TAnalysisGraph(*Network(0, {}))};
    ExpectEveryFormInWords(empty);
    EXPECT_TRUE(empty.Text().contains(QLatin1String("The network has no persons.")));

    TNetworkReport alone{TAnalysisGraph(*Network(3, {}))};
    alone.SetEgo(0, QStringLiteral("city"));
    ExpectEveryFormInWords(alone);
    const QString text = alone.Text();
    EXPECT_TRUE(text.contains(QLatin1String("Without links there are no circles."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("P0 has no links, so there are no contacts to describe.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Mix by \u201ccity\u201d (E-I index): not defined: P0 has no value")));
    alone.SetEgo(-1, QString());
    EXPECT_TRUE(alone.Text().contains(
        QLatin1String("Average distance in the largest component: none: there are no links")));
    EXPECT_TRUE(QJsonDocument::fromJson(alone.Json())["Network"]["Diameter"].isNull());

    TNetworkReport one{TAnalysisGraph(*Network(1, {}))};
    ExpectEveryFormInWords(one);
    EXPECT_TRUE(one.Text().contains(QLatin1String("Density: not defined for one person")));
}

TEST(TNetworkReport, FormsKeepCaptionsIntact)
{
    auto model = Network(2, {{0, 1}});
    model->GetNode(0)->SetCaption(QStringLiteral("Ann \"A\" <Lee>, Jr."));
    TNetworkReport report{TAnalysisGraph(*model)};
    report.Title = QStringLiteral("Friends & Co");
    EXPECT_TRUE(report.Text().startsWith(QLatin1String("Summary of the network \"Friends & Co\"\n")));
    const QString html = report.Html();
    EXPECT_TRUE(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QLatin1String("<h1>Summary of the network &quot;Friends &amp; Co&quot;</h1>")));
    EXPECT_TRUE(html.contains(QLatin1String("<td>Ann &quot;A&quot; &lt;Lee&gt;, Jr.</td><td>1</td>")));
    const QString csv = QString::fromUtf8(report.Csv());
    EXPECT_TRUE(csv.startsWith(QLatin1String("section,figure,value,meaning\r\n")));
    EXPECT_TRUE(csv.contains(QLatin1String("Most links (highest degree),\"Ann \"\"A\"\" <Lee>, Jr.\",1,\r\n")));
    const QJsonObject json = QJsonDocument::fromJson(report.Json()).object();
    EXPECT_EQ(json["TopDegree"][0]["Caption"].toString(), model->GetNode(0)->Caption());
    EXPECT_EQ(json["Title"].toString(), "Friends & Co");
}

// The report takes closeness and the distances from one pass over the paths, shared with a child
// process at this size: its measures are those Compute Measures gives, and the distances of the
// largest component (a chain of k persons: diameter k - 1, mean distance (k + 1) / 3) are found
// although other components and persons alone lie before, between and after its persons.
TEST(TNetworkReport, DistancesComeWithTheMeasuresOfEveryPerson)
{
    constexpr int kChain = 601;
    std::vector<std::pair<int, int>> links{{0, 1}, {1, 2}, {2, 0}};
    for (int i = 4; i < 4 + kChain - 1; ++i)
        links.emplace_back(i, i + 1);
    links.emplace_back(kChain + 5, kChain + 6);
    const TAnalysisGraph graph(*Network(kChain + 8, links));
    const TNetworkReport report(graph);
    EXPECT_EQ(report.Diameter, kChain - 1);
    EXPECT_NEAR(report.AverageDistance, (kChain + 1) / 3.0, 1e-9);
    const TNetworkMeasures measures = ComputeMeasures(graph);
    for (int m = 0; m < kMeasureCount; ++m) {
        const std::vector<double>& expected = measures.Of(TMeasure(m));
        const std::vector<double>& actual = report.Measures().Of(TMeasure(m));
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            // The constraint of a person without ties is not defined.
            if (std::isnan(expected[i]))
                EXPECT_TRUE(std::isnan(actual[i])) << m << " of person " << i;
            else
                EXPECT_NEAR(actual[i], expected[i], 1e-9 + 1e-12 * expected[i]) << m << " of person " << i;
        }
    }
    EXPECT_GT(measures.Value(TMeasure::Closeness, kChain + 5), 0);
    EXPECT_EQ(measures.Value(TMeasure::Closeness, 3), 0);
}

} // namespace
