// The columns' seam to the domain class of the schema objects: a column holds its domain as a
// PMDomain and reaches it through these few calls only, so that the table classes build before
// and without the schema objects. Once PMDomain.h is on the library's include path the calls reach
// the domain; until then a column never has a domain.
#pragma once

#include <QString>

class MVCModel;
class PMDomain;
class QTreeWidgetItem;

namespace PMColumnDomain {

// The domain as the framework's model, and back (null for anything that is no domain).
MVCModel* toModel(PMDomain* domain);
PMDomain* fromModel(MVCModel* object);
// The domain's data type with its arguments; empty without a domain.
QString getDataTypeWithArgs(PMDomain* domain);
// The domain's branch of the dependency tree under `parent`.
void getDependencies(PMDomain* domain, QTreeWidgetItem* parent);

} // namespace PMColumnDomain
