// Stores NAME=VALUE settings in one save, as the window stores its changed settings, and tells a
// save that fails as the window does (exit 1). The fault sweep fails each system call of it.
#include "core/TBReg.h"
#include "texts/ProgramIdentity.h"
#include "texts/StoreTexts.h"

#include <cstdio>

int main(int argc, char** argv) {
    const TBReg store(ProgramIdentity::SettingsProgram, ProgramIdentity::SettingsCompany);
    bool failed = false;
    TBReg::setWriteFailureHandler([&](const TBRegWriteFailure& failure) {
        std::fprintf(stderr, "%s\n", qPrintable(StoreFailureText(failure, Language::English)));
        failed = true;
    });
    {
        const TBReg::Batch batch(store);
        for (int i = 1; i < argc; ++i) {
            const QString setting = QString::fromLocal8Bit(argv[i]);
            const qsizetype equals = setting.indexOf(u'=');
            if (equals <= 0) {
                std::fprintf(stderr, "usage: settings_save NAME=VALUE...\n");
                return 2;
            }
            store.Push(setting.left(equals), setting.mid(equals + 1));
        }
    }
    return failed ? 1 : 0;
}
