#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What analyze was asked to do.
struct TAnalyzeOptions
{
    QString Input;
    // The person whose own network the report describes, by identifier or caption; none for the
    // network's owner (Person > This Is Me), and without one for no ego part.
    QString Ego;
    // The attribute of the ego's E-I index; none for no index.
    QString Attribute;
    // The two persons whose connection to print instead of the report; none for the report.
    QStringList Path;
    bool Json = false;
    // Where the network with the measures and circles added goes; none to print the report.
    QString Measures;
};

// IN.eng [--ego PERSON] [--attribute NAME] [--json], IN.eng --path A B [--json], or IN.eng
// --measures OUT.eng; raises EToolError otherwise.
TAnalyzeOptions ParseAnalyzeOptions(const QStringList& arguments);

// Opens the graph file as the program does and either returns the summary report (plain text,
// or JSON), or how the two persons of --path are connected (the owner left out, as Person > How
// Are They Connected? does), or writes OUT.eng with every person's measures and circle added as Graph > Compute
// Measures and Find Circles add them, returning nothing. Raises EToolError; needs a QApplication.
QByteArray AnalyzeGraphFile(const TAnalyzeOptions& options);
