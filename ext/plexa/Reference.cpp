/*
 * Fills the data block of a reference; copies of the reference share that block.
 */
#include "Reference.h"

namespace plexa {

Reference::Reference(Interface* object, const QString& path, const MetaInfo* meta, const QString& component)
    : d(QSharedPointer<Data>::create())
{
    d->object = object;
    d->path = path;
    d->meta = meta;
    d->component = component;
}

} // namespace plexa
