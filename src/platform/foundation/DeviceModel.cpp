/*
 * Asks the kernel for the machine name, empty on failure.
 */
#include "platform/foundation/DeviceModel.h"

#include <sys/utsname.h>

QString DeviceModel::machine()
{
    utsname names{};
    if (uname(&names) != 0)
        return {};
    return QString::fromUtf8(names.machine);
}
