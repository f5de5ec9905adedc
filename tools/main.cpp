/*
 * Entry point of circlewright-tool. It chooses a widget application for verbs that need a view and
 * a core application otherwise, and strips --password-file before any file is touched. It then
 * hands each verb to its own function. Any std::exception becomes a one-line message on standard
 * error with exit status 1, as do bad argument counts and unknown verbs, while success returns 0.
 * dump, analyze and reminders write through Print, which checks the write. layout, import and
 * export print with printf.
 */
#include "AnalyzeGraph.h"
#include "ExchangeGraph.h"
#include "GraphJson.h"
#include "LayoutGraph.h"
#include "Reminders.h"
#include "RenderGraph.h"
#include "ToolView.h"

#include "model/FontFiles.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <memory>
#include <exception>

namespace {

// Printed to standard output for --help, and also when no arguments are given, then with status 1.
const char* const kUsage =
    "Usage: circlewright-tool VERB [ARGUMENTS]\n"
    "\n"
    "The command-line companion of Circlewright: works on graph files without a window.\n"
    "\n"
    "Verbs:\n"
    "  dump FILE.eng           print the network of a graph file as JSON, read as the program reads it\n"
    "  build IN.json OUT.eng   write a graph file from JSON (the form is in docs/json-format.md)\n"
    "  render IN.eng OUT [--size WxH] [--depth 1|4|8|24] [--fit] [--whole] [--legend]\n"
    "                          save the picture of a graph file as the program shows it in a view of\n"
    "                          WxH (default 800x600), fitted to the view with --fit, or of the whole\n"
    "                          network at the view's scale with --whole, with the legend in its\n"
    "                          emptiest corner with --legend; OUT ends in .png, .svg, .pdf,\n"
    "                          .bmp (at --depth bits per pixel, default 24), .jpg, .jpeg or .emf\n"
    "  layout IN.eng OUT.eng [--size WxH] [--ego ID_OR_CAPTION] [--seed N]\n"
    "                          lay the network out in a view of WxH (default 800x600) with one run of\n"
    "                          the spring layout, or of the layout around the given person, write it\n"
    "                          to OUT.eng and print the number of steps; --seed repeats a run exactly;\n"
    "                          dense networks are laid out without asking\n"
    "  layout IN.eng OUT.eng --map ID_OR_CAPTION [--sectors ATTRIBUTE] [--size WxH]\n"
    "                          the personal map instead: the person in the centre, the others on rings\n"
    "                          by the strength of their tie to it and in sectors by link type, or by the\n"
    "                          given person attribute (the rings themselves are not saved: a graph file\n"
    "                          keeps places only)\n"
    "  layout IN.eng OUT.eng --large [--size WxH] [--seed N]\n"
    "                          igraph's force-directed layout for large networks instead (Fruchterman-\n"
    "                          Reingold with its grid), fitted to the view\n"
    "  import SOURCE... INTO.eng\n"
    "                          add the persons of contact files (vCard .vcf, Google or Outlook .csv)\n"
    "                          and the persons and links of .graphml files to INTO.eng, created when\n"
    "                          it does not exist; a person already there (same e-mail, else same first\n"
    "                          and last name) is completed, not added twice; prints what was added,\n"
    "                          merged and skipped, and why; a bad source changes nothing\n"
    "  export IN.eng OUT       write the network in the format of OUT's extension: .graphml, .gexf,\n"
    "                          .vcf (vCard 4.0 of every person) or .csv (the tables OUT-persons.csv,\n"
    "                          OUT-links.csv and OUT-ego.csv)\n"
    "  analyze IN.eng [--ego PERSON] [--attribute NAME] [--json]\n"
    "                          print the summary report of the network as its owner (the person marked\n"
    "                          with This Is Me) reads it: the owner's circles, who bridges them, the ties\n"
    "                          at risk and the owner's network in numbers, then the figures of everyone;\n"
    "                          --ego reads it as the person with that identifier or caption instead,\n"
    "                          --attribute adds the E-I index of that attribute among the person's\n"
    "                          contacts; --json prints it as JSON\n"
    "  analyze IN.eng --path A B [--json]\n"
    "                          print how the two persons are connected: the shortest chains of links\n"
    "                          between them (at most five, the strongest ties first), the owner left out\n"
    "                          unless only the owner connects them\n"
    "  analyze IN.eng --measures OUT.eng\n"
    "                          write the network to OUT.eng with every person's measures (\"net_degree\",\n"
    "                          \"net_betweenness\", ...) and \"circle\" added, persons coloured by circle\n"
    "  reminders IN.eng [--days N] [--json] [--ics OUT.ics] [--today YYYY-MM-DD]\n"
    "                          print who is overdue for contact (the most overdue first), whose birthday\n"
    "                          comes in the next N days (default 30) and who was contacted in the last N\n"
    "                          days, as Person > Stay in Touch lists them, and what the persons' fields\n"
    "                          hold that cannot be read; --json prints it as JSON; --ics also writes the\n"
    "                          calendar of File > Export > Birthdays and Reminders; --today takes the\n"
    "                          lists as of that day\n"
    "  --help                  show this text\n"
    "\n"
    "Protected networks (.engx): --password-file FILE, with any verb, gives the password on the\n"
    "first line of FILE (never on the command line). It opens every protected file the verb reads,\n"
    "and protects every graph file it writes whose name ends in .engx; a graph file written under\n"
    "a name ending in .eng, and what export and render write, are not protected.\n";

// Returns 1 so that a caller can end main with return Fail(...).
int Fail(const QString& message)
{
    std::fprintf(stderr, "circlewright-tool: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int Print(const QByteArray& text)
{
    // Both a short write and a failed flush count, so a closed pipe or full disk gives status 1
    // instead of silently truncated output.
    if (std::fwrite(text.constData(), 1, size_t(text.size()), stdout) != size_t(text.size()) || std::fflush(stdout) != 0)
        return Fail(QStringLiteral("cannot write to standard output"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Only rendering, layout, import, export, analysis and reminders work in a real view, which
    // needs the widget application; the tool never shows a window, so it needs no screen.
    const bool inView = argc > 1 && (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "layout") == 0 ||
                                     std::strcmp(argv[1], "import") == 0 || std::strcmp(argv[1], "export") == 0 ||
                                     std::strcmp(argv[1], "analyze") == 0 || std::strcmp(argv[1], "reminders") == 0);
    // Held through the base class so that both kinds share app->arguments(); it lives until main
    // returns.
    std::unique_ptr<QCoreApplication> app;
    if (inView) {
        // Set before the application is constructed, because the platform is chosen then. A
        // platform the user already set is left alone.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        // Fonts are loaded only once the widget application exists.
        LoadFontFiles();
    } else {
        // dump, build and unknown verbs need no GUI.
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // mid(1) drops the program name, so args[0] is the verb.
    QStringList args = app->arguments().mid(1);
    if (args.isEmpty() || args.first() == "--help" || args.first() == "-h") {
        std::fputs(kUsage, stdout);
        // No arguments at all is a usage error (1); an explicit help request succeeds (0).
        return args.isEmpty() ? 1 : 0;
    }
    // Taken before the password option is stripped. A verb of "--password-file" would itself be
    // removed, but it is still reported as unknown below.
    const QString verb = args.first();
    try {
        // Runs for every verb and before any file is opened, so every later unlock or save sees
        // the password. Its errors land in the catch below.
        args = TakePasswordFile(args);
        // dump needs exactly the verb and one file; any other count falls through to the
        // wrong-number message.
        if (verb == "dump" && args.size() == 2)
            return Print(DumpGraphFile(args[1], UnlockForTool(args[1]).get()));
        if (verb == "build" && args.size() == 3) {
            // With no current key, a .engx output gets a fresh key from the password, and any
            // other name gets none.
            BuildGraphFile(args[1], args[2], ProtectionForWriting(args[2], nullptr).get());
            return 0;
        }
        // From here on each verb parses its own arguments and raises EToolError on bad ones, so
        // only dump and build get the wrong-number message.
        if (verb == "render") {
            RenderGraphFile(ParseRenderOptions(args.mid(1)));
            return 0;
        }
        if (verb == "layout") {
            const int steps = LayoutGraphFile(ParseLayoutOptions(args.mid(1)));
            // The number of layout steps, alone on one line, for scripts to read.
            std::printf("%d\n", steps);
            return 0;
        }
        if (verb == "import") {
            // The import report is converted to UTF-8 and printed with a trailing newline.
            const QByteArray report = ImportIntoGraphFile(args.mid(1)).toUtf8();
            std::printf("%s\n", report.constData());
            return 0;
        }
        if (verb == "analyze")
            return Print(AnalyzeGraphFile(ParseAnalyzeOptions(args.mid(1))));
        if (verb == "reminders")
            return Print(RemindersOfGraphFile(ParseRemindersOptions(args.mid(1))));
        if (verb == "export") {
            // One written file name per line, since a .csv export produces several tables.
            for (const QString& file : ExportGraphFile(args.mid(1)))
                std::printf("%s\n", file.toLocal8Bit().constData());
            return 0;
        }
    } catch (const std::exception& e) {
        // EToolError builds what() with toStdString, which is UTF-8, so fromUtf8 restores the
        // message unchanged.
        return Fail(QString::fromUtf8(e.what()));
    }
    // Reached only when no branch returned: dump or build with the wrong argument count, or a verb
    // not listed.
    if (verb == "dump" || verb == "build")
        return Fail(QStringLiteral("wrong number of arguments for %1 (see --help)").arg(verb));
    return Fail(QStringLiteral("unknown verb \"%1\" (see --help)").arg(verb));
}
