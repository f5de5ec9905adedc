#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfrmSummary;
}

class TNetworkReport;

// Person > Summary...: the report of the network as a whole, its circles, one person's own
// network and the persons who stand out. Another person or attribute to compare by works the ego
// part out anew; the report can be copied as text and saved as HTML or CSV.
class TfrmSummary : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmSummary(QWidget* parent = nullptr);
    ~TfrmSummary() override;

    // Shows the report, about the person of that ID as the ego (none: the first person).
    void ShowReport(std::unique_ptr<TNetworkReport> report, const QString& egoID);
    const TNetworkReport* Report() const { return FReport.get(); }
    // Asked before the report is saved as a plain file; false stops the save.
    std::function<bool()> AcceptPlainFile;

private:
    // The ego and the attribute chosen above the report.
    void ChoiceChanged();
    void Copy();
    // Writes the report as HTML or CSV where the user says; a file that cannot be written says why.
    void Save(bool html);

    std::unique_ptr<Ui::TfrmSummary> FUi;
    std::unique_ptr<TNetworkReport> FReport;
    bool FFilling = false;
};
