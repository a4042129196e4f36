#include "CommandLine.h"

namespace quendral {

CommandLineInfo ParseCommandLine(const QStringList& arguments) {
    using Action = CommandLineInfo::Action;
    CommandLineInfo info;
    QStringList names; // the arguments that are not switches, in order

    for (const QString& argument : arguments) {
        if (argument.isEmpty())
            continue;
        if (!argument.startsWith(u'-')) {
            names.append(argument);
            continue;
        }
        const QString name = argument.sliced(1);
        const auto is = [&name](const char* switchName) {
            return name.compare(QLatin1String(switchName), Qt::CaseInsensitive) == 0;
        };
        if (name == u"p") {
            info.action = Action::FilePrint;
        } else if (name == u"pt") {
            info.action = Action::FilePrintTo;
        } else if (is("Unregister") || is("Unregserver")) {
            info.action = Action::Unregister;
        } else if (is("Embedding") || is("Automation")) {
            info.showSplash = false;
        }
    }

    const auto take = [&names](qsizetype index) {
        return index < names.size() ? names.at(index) : QString();
    };
    switch (info.action) {
    case Action::Unregister:
        break;
    case Action::FilePrintTo:
        info.printerName = take(1);
        info.driverName = take(2);
        info.portName = take(3);
        [[fallthrough]];
    case Action::FilePrint:
        info.fileName = take(0);
        break;
    case Action::FileNew:
    case Action::FileOpen:
        info.fileName = take(0);
        if (!info.fileName.isEmpty())
            info.action = Action::FileOpen;
        break;
    }
    return info;
}

} // namespace quendral
