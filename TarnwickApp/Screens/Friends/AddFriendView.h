#pragma once

#include "TarnwickApp/Screens/Friends/CodeEntryPopup.h"
#include "TarnwickApp/Social/AddFriendPopupViewModel.h"

#include <QWidget>

namespace tarnwick {

class RemoteImageLoader;

// The add-friend popup: the field for a code or a pasted link with Find, then what the code led to
// (its owner with Send Request, the outcome, or the problem with Try Another Code). Close is always
// there; Escape closes and Return finds.
class AddFriendView final : public QWidget
{
    Q_OBJECT
public:
    AddFriendView(AddFriendPopupViewModel& viewModel, RemoteImageLoader& images, QWidget* parent = nullptr);

    void render(const AddFriendPopupViewModel::State& state);

private:
    QWidget* makePage(const AddFriendPage& page);

    AddFriendPopupViewModel& m_viewModel;
    RemoteImageLoader& m_images;
    CodeEntryPopup m_entry;
    QWidget* m_page = nullptr;
    std::optional<AddFriendPage> m_shownPage;
    bool m_built = false;
};

} // namespace tarnwick
