#pragma once
// The editor's registry helpers: one text or 32-bit value of a registry key, written and
// read with the caller's key, name, type and default, and the one value the editor keeps
// between runs, its last data folder.
#include "platform/core/Registry.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace editor::ModuleRegs {

inline constexpr int32_t RegText = platform::REG_SZ;       // 1
inline constexpr int32_t RegNumber = platform::REG_DWORD;  // 4

// Key and value name of the editor's last data folder (under HKEY_CURRENT_USER).
inline const QString ZelqoKey = QStringLiteral("Software\\Quibel Systems Co., Ltd.\\ZELQO");
inline const QString DataFolderValue = QStringLiteral("VKM_1A");

// Writes the value as text (type 1) or as a 32-bit number (type 4; a value that is no
// number raises platform::RuntimeError 13, one beyond 32 bits 6). True (-1) when it was
// written. The key is created even when the value is not written; any other type writes
// nothing and gives False (0).
int16_t SetRegValue(platform::HKEY root, const QString &keyPath, const QString &valueName, int32_t valueType,
                    const QVariant &value);

// The value as text (type 1: at most 255 bytes in the ANSI code page, cut before its first
// NUL; a number is read as its four bytes) or as a 32-bit number (type 4: a value of at most
// four bytes). The default unchanged when the key or value is missing, the value does not
// fit, or the type is any other.
QVariant GetRegValue(platform::HKEY root, const QString &keyPath, const QString &valueName, int32_t valueType,
                     const QVariant &defaultValue);

// The folder the EEP dialogs start in: VKM_1A, or the program's folder + "data".
QString DataFolder();
void StoreDataFolder(const QString &folder);

}  // namespace editor::ModuleRegs
