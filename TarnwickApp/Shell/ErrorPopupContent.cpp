#include "TarnwickApp/Shell/ErrorPopupContent.h"

#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Localization.h"

namespace tarnwick {

ErrorPopupContent ErrorPopupContent::from(const std::exception_ptr& error)
{
    if (!error)
        return { describeError(error), true };
    try {
        std::rethrow_exception(error);
    } catch (const NewAppDetailedError& detailed) {
        // The message only: the error's own title, recovery and developer details stay out of the popup.
        return { detailed.message(), !detailed.isFatal() };
    } catch (...) { }
    return { describeError(error), true };
}

QString ErrorPopupContent::title()
{
    return localized("Mac", "popup.error.title", "Something went wrong");
}

} // namespace tarnwick
