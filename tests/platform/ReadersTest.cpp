// The readers of the suite's and the user's files given a fifo, socket, device or folder in
// place of the file: each refuses it at once, whatever it is, with a message that names
// the file and what stands there, and a fifo nobody writes to never holds it.
#include "tests/platform/FileFault.h"
#include "platform/core/Locale.h"
#include "platform/core/MessageText.h"
#include "platform/core/Profile.h"
#include "platform/core/Registry.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

namespace {

using namespace platform;
using testsupport::NotAFile;

struct Reader {
    const char *name;
    std::function<QString()> file;
    // Reads the file; the message it gives.
    std::function<QString(const QString &file)> read;
};

TEST(Readers, RefuseAnythingButARegularFileAtOnceWithAMessageNamingIt)
{
    const QTemporaryDir dir;
    const Reader readers[] = {
        {"text file", [&] { return dir.filePath("data.eep"); },
         [](const QString &file) {
             FileReadError error;
             EXPECT_FALSE(readFileHead(file, 1024, error));
             EXPECT_EQ(error.number, ErrPathFileAccess);
             return readFailureText(file, error);
         }},
        {"settings file", [&] { return dir.filePath("zelqo.ini"); },
         [](const QString &file) {
             QString problem;
             EXPECT_EQ(getPrivateProfileString("Config", "LANG", "ERROR", 255, file, &problem), "ERROR");
             QString refused;
             EXPECT_FALSE(writePrivateProfileString("Config", "LANG", "1", file, &refused));
             EXPECT_FALSE(refused.isEmpty());
             return problem;
         }},
        {"registry", [] { return registryFile(); },
         [](const QString &) {
             EXPECT_FALSE(regQueryValue(HKEY_CURRENT_USER, "A", "V"));
             QString error;
             EXPECT_FALSE(regSetValue(HKEY_CURRENT_USER, "A", "V", {REG_SZ, "x", 0}, &error));
             return error;
         }},
        {"decimal separator", [] { return QDir(plexoHome()).filePath("decimal-separator"); },
         [](const QString &) {
             rereadDecimalSeparator();
             EXPECT_EQ(decimalSeparator(), ".");
             return decimalSeparatorProblem();
         }},
    };
    for (const Reader &reader : readers) {
        for (const NotAFile kind : testsupport::kNotAFile) {
            const QString file = reader.file();
            const std::string what = std::string(reader.name) + ", " + testsupport::nameOf(kind);
            QFile::remove(file);
            ASSERT_TRUE(testsupport::makeNotAFile(kind, file)) << what;
            QString message;
            EXPECT_FALSE(testsupport::waitedOnFifo(file, [&] { message = reader.read(file); })) << what;
            EXPECT_TRUE(message.contains(visibleText(file))) << what << ": " << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromLatin1(testsupport::nameOf(kind))))
                << what << ": " << message.toStdString();
            testsupport::removeNotAFile(file);
        }
    }
    rereadDecimalSeparator();
}

}  // namespace
