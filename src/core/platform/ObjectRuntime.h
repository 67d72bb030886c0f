#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace tuckbay {

// Opaque handles to classes and objects of the system's object runtime. A null handle is "nil".
class RuntimeClassHandle {
public:
    virtual ~RuntimeClassHandle() = default;
};
class RuntimeObjectHandle {
public:
    virtual ~RuntimeObjectHandle() = default;
};
using RuntimeClass = std::shared_ptr<const RuntimeClassHandle>;
using RuntimeObject = std::shared_ptr<RuntimeObjectHandle>;

// A completion block: called once, with the error's localised description or nothing.
using CompletionHandler = std::function<void(const std::optional<QString>& errorDescription)>;

// The argument kinds Tuckbay passes to private classes: an integer, an array of number objects, an
// array of strings, an object, a completion block.
using RuntimeArgument = std::variant<qint64, QList<qint64>, QStringList, RuntimeObject, CompletionHandler>;

// Loading frameworks at run time and calling classes that are only known by name. Main thread only;
// completion handlers may be called on any thread.
class ObjectRuntime {
public:
    virtual ~ObjectRuntime() = default;

    // Opens the bundle at that path and loads its code; false when either fails.
    virtual bool loadBundle(const QString& path) = 0;
    virtual RuntimeClass lookUpClass(const QByteArray& name) = 0;
    // A fresh, uninitialised instance; nil when the class has no alloc or allocation fails.
    virtual RuntimeObject alloc(const RuntimeClass& cls) = 0;
    virtual bool instancesRespondToSelector(const RuntimeClass& cls, const QByteArray& selector) = 0;
    virtual bool respondsToSelector(const RuntimeObject& object, const QByteArray& selector) = 0;
    // The type code of an instance method's argument; index 2 is the first parameter. Object types
    // begin with '@'. Nothing when the method or the argument does not exist.
    virtual std::optional<QByteArray> methodArgumentType(
        const RuntimeClass& cls, const QByteArray& selector, unsigned index)
        = 0;
    // Sends the message and answers the object it returns (nil for none, and for methods without a
    // result).
    virtual RuntimeObject send(const RuntimeObject& receiver, const QByteArray& selector,
        const std::vector<RuntimeArgument>& arguments)
        = 0;
};

} // namespace tuckbay
