/*
 * Installs, for a chosen language block, Qt's own catalogue and a translator built from the shared
 * message table, keeping both in one static slot so that the next install can take them out again.
 * The message translator maps each English text of the table to the same entry of the chosen block
 * and answers only texts asked in platform::MessageContext.
 */
#include "common/Translations.h"

#include "common/ProgramTexts.h"
#include "common/StringTable.h"
#include "platform/core/MessageText.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>
#include <memory>

// Q_INIT_RESOURCE must be used at global scope.
static void initCommonResources()
{
    Q_INIT_RESOURCE(common);
}

namespace common::Translations {

namespace {

const StringTable &messageTable()
{
    // The static local registers the resources once, before the first table is opened.
    static const bool registered = (initCommonResources(), true);
    Q_UNUSED(registered);
    return StringTable::at(QStringLiteral(":/common/strings/message_strings.txt"));
}

// The message table's block of one language, looked up by the English text.
class MessageTranslator final : public QTranslator {
public:
    MessageTranslator(const StringTable &table, int32_t base)
    {
        // Entry 0 of each block is skipped, and an entry missing from either block is left out, so
        // its English text stands.
        for (int n = 1; n < StringTable::BlockSize; ++n)
            if (table.contains(ProgramTexts::EnglishBase + n) && table.contains(base + n))
                texts_.insert(table.text(ProgramTexts::EnglishBase + n), table.text(base + n));
    }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // An empty result makes Qt try the other installed translators and then keep the source
        // text.
        if (!context || !sourceText || std::strcmp(context, platform::MessageContext) != 0)
            return QString();
        return texts_.value(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return texts_.isEmpty(); }

private:
    QHash<QString, QString> texts_;
};

struct Installed {
    std::unique_ptr<QTranslator> qt, messages;
};
Installed &installed()
{
    static Installed current;
    return current;
}

void remove(std::unique_ptr<QTranslator> &slot)
{
    if (slot)
        QCoreApplication::removeTranslator(slot.get());
    slot.reset();
}

// The name of Qt's catalogue for the block, empty for the English block.
QString qtCatalog(int32_t base)
{
    switch (base) {
    case ProgramTexts::JapaneseBase: return QStringLiteral("qtbase_ja");
    case ProgramTexts::ChineseBase: return QStringLiteral("qtbase_zh_CN");
    default: return QString();
    }
}

}  // namespace

void install(int32_t base)
{
    Installed &current = installed();
    // Removal comes before the catalogue check, so the English block ends with no translator
    // installed.
    remove(current.qt);
    remove(current.messages);
    const QString catalog = qtCatalog(base);
    if (catalog.isEmpty())
        return;
    auto qt = std::make_unique<QTranslator>();
    // If the load or the install fails, the translator is dropped at scope end and the slot stays
    // empty; the message translator is still installed.
    if (qt->load(catalog, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(qt.get()))
        current.qt = std::move(qt);
    auto messages = std::make_unique<MessageTranslator>(messageTable(), base);
    if (QCoreApplication::installTranslator(messages.get()))
        current.messages = std::move(messages);
}

}  // namespace common::Translations
