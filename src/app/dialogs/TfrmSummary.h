#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfrmSummary;
}

class TNetworkReport;

// Person > Summary...: the report as the owner of the network (or another person chosen) reads
// it: his or her circles, who bridges them, the ties at risk and the own network in numbers, then
// the figures of everyone. Another person or attribute to compare by works the person's part out
// anew; a circle's "rename" link renames it, a list's "and N more" selects its persons on the
// graph; the report can be copied as text and saved as HTML or CSV.
class TfrmSummary : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmSummary(QWidget* parent = nullptr);
    ~TfrmSummary() override;

    // Shows the report, about the person of that ID as the ego (none: nobody).
    void ShowReport(std::unique_ptr<TNetworkReport> report, const QString& egoID);
    const TNetworkReport* Report() const { return FReport.get(); }
    // Asked before the report is saved as a plain file; false stops the save.
    std::function<bool()> AcceptPlainFile;

    // The persons of an "and N more" link, by ID, to be selected on the graph.
    std::function<void(const QStringList& ids)> OnSelectPersons;
    // A circle's members (IDs) are to keep the name the user gave it (empty: the name found).
    std::function<void(const QStringList& ids, const QString& name)> OnRenameCircle;

private:
    // The ego and the attribute chosen above the report.
    void ChoiceChanged();
    void ShowHtml();
    void LinkClicked(const QString& link);
    void Copy();
    // Writes the report as HTML or CSV where the user says; a file that cannot be written says why.
    void Save(bool html);

    std::unique_ptr<Ui::TfrmSummary> FUi;
    std::unique_ptr<TNetworkReport> FReport;
    bool FFilling = false;
};
