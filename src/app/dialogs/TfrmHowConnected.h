#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfrmHowConnected;
}

class TAnalysisGraph;
struct TConnectionPaths;

// Person > How Are They Connected?: the chosen person, a second one picked in a list that
// completes what is typed, and the shortest chains between them in words.
class TfrmHowConnected : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmHowConnected(QWidget* parent = nullptr);
    ~TfrmHowConnected() override;

    // The first person, and the persons to pick the second from (IDs and captions alike, in
    // the order to list them); nothing is shown until the second is picked.
    void Start(const QString& fromCaption, const QStringList& ids, const QStringList& captions);
    // A second person was picked: the ID.
    std::function<void(const QString& id)> OnPicked;
    // The chains found for the persons picked.
    void ShowPaths(const TAnalysisGraph& graph, const TConnectionPaths& paths);
    // The second person picked; empty for none.
    QString PickedID() const;

private:
    void Picked();

    std::unique_ptr<Ui::TfrmHowConnected> FUi;
};
