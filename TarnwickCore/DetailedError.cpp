/*
 * Turns whatever was thrown into something that can be shown or logged. Errors travel as exception
 * pointers, and the functions here rethrow them locally to sort them by type. asAppDetailedError()
 * passes detailed errors through, maps URL-loading codes to NetworkError and wraps the rest in
 * UnexpectedError, whose facts come from factsOf(). Cancellation has to be tested before that
 * conversion, which has no special case for it.
 */
#include "TarnwickCore/DetailedError.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Localization.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace tarnwick {

// The text is built on first use and kept in the object, since the returned pointer must stay
// valid after the call.
const char* AppError::what() const noexcept
{
    try {
        if (m_what.isEmpty())
            m_what = (typeName() + QStringLiteral(": ") + errorDomain()).toUtf8();
    } catch (...) {
        // Building the text can throw, and an exception leaving a noexcept function would end the
        // program.
        return "AppError";
    }
    return m_what.constData();
}

QString NewAppDetailedError::title() const
{
    return localized("Core", "appError.default.title", "Something went wrong");
}

QString UrlLoadingError::description() const
{
    if (!m_text.isEmpty())
        return m_text;
    return QStringLiteral("URL loading failed with code ") + QString::number(m_code);
}

// Strips the namespace but leaves template arguments alone: "std::vector<foo::Bar>" becomes
// "vector<foo::Bar>". A name that cannot be demangled is used in its raw form.
QString unqualifiedTypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = status == 0 && demangled ? QString::fromUtf8(demangled) : QString::fromUtf8(type.name());
    // The demangler allocates its result with malloc, so it must be released with free; a null
    // pointer is accepted.
    std::free(demangled);
    const int templateStart = name.indexOf(u'<');
    // The search runs backwards from the "<", so a "::" inside the template arguments is not taken
    // for the cut.
    const int cut = name.lastIndexOf(QStringLiteral("::"), templateStart < 0 ? -1 : templateStart);
    return cut >= 0 ? name.mid(cut + 2) : name;
}

UnexpectedError::UnexpectedError(QString typeName, QString errorDomain, int code, QString description)
    : m_sourceType(typeName)
    , m_details(typeName + QStringLiteral(" (") + errorDomain + u' ' + QString::number(code)
          + QStringLiteral("): ") + description)
{ }

namespace {

struct ErrorFacts
{
    QString typeName;
    QString domain;
    int code = 0;
    QString description;
};

// The pointer must not be null, because rethrowing a null one is undefined; asAppDetailedError()
// and describeError() check first. AppError is caught before std::exception, its base, or its
// domain and code would be lost.
ErrorFacts factsOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        return { e.typeName(), e.errorDomain(), e.errorCode(), e.description() };
    } catch (const std::exception& e) {
        const QString name = unqualifiedTypeName(typeid(e));
        return { name, name, 0, QString::fromUtf8(e.what()) };
    } catch (...) {
        return { QStringLiteral("UnknownError"), QStringLiteral("UnknownError"), 0,
            QStringLiteral("An unknown error occurred.") };
    }
}

} // namespace

UnexpectedError::UnexpectedError(const std::exception_ptr& error)
{
    // Gathers the facts first, then delegates to the other constructor by assignment. A
    // std::runtime_error saying "x" gets the details "runtime_error (runtime_error 0): x".
    const ErrorFacts facts = factsOf(error);
    *this = UnexpectedError(facts.typeName, facts.domain, facts.code, facts.description);
}

QString UnexpectedError::message() const
{
    return localized(
        "Core", "appError.unexpected.message", "Please try again. If it keeps happening, restart the app.");
}

DetailedErrorPtr asAppDetailedError(const std::exception_ptr& error)
{
    if (!error)
        return std::make_shared<UnexpectedError>(
            QStringLiteral("UnknownError"), QStringLiteral("UnknownError"), 0, QStringLiteral("No error"));
    try {
        std::rethrow_exception(error);
    } catch (const NewAppDetailedError& detailed) {
        // Keep the thrown object alive through the exception pointer; no copy, same identity.
        auto holder = std::make_shared<std::exception_ptr>(error);
        return DetailedErrorPtr(holder, &detailed);
    } catch (const UrlLoadingError& urlError) {
        return std::make_shared<NetworkError>(NetworkError::fromUrlErrorCode(urlError.code()));
    } catch (...) {
        return std::make_shared<UnexpectedError>(error);
    }
}

bool isCancellationError(const std::exception_ptr& error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError&) {
        return true;
    } catch (const UrlLoadingError& urlError) {
        // A cancelled URL load arrives with code -999 rather than as a CancellationError.
        return urlError.code() == UrlLoadingError::cancelled;
    } catch (...) {
        return false;
    }
}

QString describeError(const std::exception_ptr& error)
{
    if (!error)
        return QStringLiteral("nil");
    return factsOf(error).description;
}

} // namespace tarnwick
