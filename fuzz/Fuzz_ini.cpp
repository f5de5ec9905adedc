// An INI file as the program reads one: the display defaults and the lists of the pages.
#include "FuzzInputFile.h"

#include "settings/TEgoNetDisplaySettings.h"
#include "settings/TIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString fileName = FuzzInputFile(QStringLiteral("input.ini"), data, size);
    if (fileName.isEmpty())
        return 0;
    TEgoNetDisplaySettings settings;
    settings.LoadFromIni(fileName);

    TIniFile ini(fileName);
    for (const char* section : {"Schools", "LinkTypes", "Node Settings"})
        for (const QString& key : ini.ReadSection(section))
            ini.ReadString(section, key, QString());
    ini.WriteString("LinkTypes", "friend", "255");
    ini.EraseSection("Schools");
    ini.UpdateFile();
    return 0;
}
