#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

// What the join order dialog offers of a join's parts: those the checksum file names, when there
// is one that names parts; the others are left out of the list, and the join.
struct OrderDialogParts {
    QStringList offered;
    QStringList leftOutNames; // file names only, for the note beneath the list
    QString checksumName;     // the checksum file's name, when it left any out
};

// A checksum file that cannot be read leaves every part in; the join then says why it cannot use it.
OrderDialogParts orderDialogParts(const std::vector<std::string>& parts,
                                  const std::optional<std::string>& checksumFile);
