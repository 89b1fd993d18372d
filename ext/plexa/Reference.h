// A reference to a registered service: the component (an Interface), the path under which it was
// registered and the metadata of the library it came from. An empty reference refers to nothing.
#pragma once

#include <QSharedPointer>
#include <QString>

namespace plexa {

class Interface;
class MetaInfo;

class Reference
{
public:
    Reference() = default;
    Reference(Interface* object, const QString& path, const MetaInfo* meta = nullptr,
        const QString& component = QString());

    // The component, or null for an empty reference.
    Interface* object() const { return d ? d->object : nullptr; }
    QString path() const { return d ? d->path : QString(); }
    // The metadata of the library that registered the service (null for built-in services).
    const MetaInfo* metaInfo() const { return d ? d->meta : nullptr; }
    // The component entry of the metadata ("~PGModelFactory").
    QString component() const { return d ? d->component : QString(); }

    bool isNull() const { return object() == nullptr; }
    explicit operator bool() const { return !isNull(); }
    bool operator==(const Reference& o) const { return object() == o.object() && path() == o.path(); }

    // The component as `T` when it is one, else null.
    template<class T> T* as() const { return dynamic_cast<T*>(object()); }

private:
    struct Data
    {
        Interface* object = nullptr;
        QString path;
        const MetaInfo* meta = nullptr;
        QString component;
    };
    QSharedPointer<Data> d;
};

} // namespace plexa
