/*
 * Stores a bundle of factory references, so the factories must outlive this model.
 */
#include "TarnwickApp/Composition/AppPopupViewModel.h"

namespace tarnwick {

AppPopupViewModel::AppPopupViewModel(Factories factories, QObject* parent)
    : QObject(parent)
    , m_factories(factories)
{ }

} // namespace tarnwick
