/*
 * Loads the bus library on first demand, looks up its functions by name, caches each address, and
 * keeps the last failure as text for the program to show. All of it lives in one function-local
 * static State. resolve checks the name cache first, then calls load, which tries the file only
 * once until unbindAll resets it. unbindAll clears the cache, unloads the library and raises
 * generation, which makes every Binding a caller keeps stale, so the next bind resolves again.
 */
#include "common/buslib/Binder.h"

#include "platform/core/Locale.h"
#include "platform/core/MessageText.h"

#include <QFile>
#include <QLibrary>

#include <map>
#include <string>
#include <dlfcn.h>

namespace common::buslib {

namespace {

struct State {
    QLibrary library;
    bool loadTried = false;
    std::map<std::string, QFunctionPointer> functions;
    QString error;
    bool reported = false;
    // Starts at 1 so that a new Binding, whose generation is 0, never counts as current.
    unsigned generation = 1;
};

State &state()
{
    static State s;
    return s;
}

void setError(const QString &text)
{
    State &s = state();
    // Only a changed text is marked unreported again. Hitting the same failure on every call does
    // not make the program show it a second time.
    if (s.error != text) {
        s.error = text;
        s.reported = false;
    }
}

// Why the loader refuses exactly this file. QLibrary's own report names the last of the
// name variants it tried (a "lib" prefix, hardware subfolders), which the user never gave.
QString loaderReason(const QString &path, const QString &fallback)
{
    const QByteArray file = QFile::encodeName(path);
    void *handle = dlopen(file.constData(), RTLD_LAZY | RTLD_LOCAL);
    // When dlopen accepts the file here, the loader has no complaint of its own to give, so
    // QLibrary's text is kept.
    if (handle) {
        dlclose(handle);
        return fallback;
    }
    QString reason = QString::fromLocal8Bit(dlerror());
    const QString ownPrefix = path + QStringLiteral(": ");
    // The surrounding message already names the path, so a leading "path: " is dropped from
    // dlerror's text.
    if (reason.startsWith(ownPrefix))
        reason.remove(0, ownPrefix.size());
    return reason;
}

bool load()
{
    State &s = state();
    // A failed load is not retried on later calls. Only unbindAll clears loadTried.
    if (!s.loadTried) {
        s.loadTried = true;
        const QString path = libraryPath();
        s.library.setFileName(path);
        if (!s.library.load()) {
            const QString reason = loaderReason(path, s.library.errorString());
            setError(platform::messageText("The bus library %1 could not be loaded (%2).").arg(path, reason));
        }
    }
    return s.library.isLoaded();
}

}  // namespace

QFunctionPointer binder::resolve(const char *name)
{
    State &s = state();
    auto it = s.functions.find(name);
    if (it != s.functions.end())
        return it->second;
    if (!load())
        return nullptr;
    QFunctionPointer f = s.library.resolve(name);
    // Names that fail are not cached, so every later call for a missing function looks it up
    // again.
    if (!f) {
        setError(platform::messageText("The bus library %1 has no function %2.")
                     .arg(libraryPath(), QString::fromLatin1(name)));
        return nullptr;
    }
    s.functions.emplace(name, f);
    return f;
}

unsigned binder::generation()
{
    return state().generation;
}

QString libraryPath()
{
    QString named = qEnvironmentVariable("QLNKCOM_LIBRARY");
    if (!named.isEmpty())
        return named;
    return platform::programFolder() + QStringLiteral("/libqlnkcom.so");
}

QString lastBindError()
{
    return state().error;
}
bool bindErrorReported()
{
    return state().reported;
}
void setBindErrorReported(bool reported)
{
    state().reported = reported;
}

void unbindAll()
{
    State &s = state();
    s.functions.clear();
    ++s.generation;
    if (s.library.isLoaded())
        s.library.unload();
    s.loadTried = false;
    s.error.clear();
    s.reported = false;
}

}  // namespace common::buslib
