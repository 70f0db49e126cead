#pragma once

#include "TarnwickSocial/EditLockerViewModel.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

namespace tarnwick {

class ViewManager;

// The edit-locker popup: the texts (from EditLockerViewModel) and saving them, which closes the popup,
// or on failure replaces it with the error sheet.
class EditLockerPopupViewModel final : public QObject
{
    Q_OBJECT
public:
    EditLockerPopupViewModel(
        std::unique_ptr<EditLockerViewModel> form, ViewManager& viewManager, QObject* parent = nullptr);
    ~EditLockerPopupViewModel() override;

    const EditLockerViewModel::State& state() const { return m_form->state(); }
    QCoro::Task<> save();

public Q_SLOTS:
    void setName(const QString& name);
    void setDescription(const QString& description);
    void submit();
    void close();

Q_SIGNALS:
    void stateChanged(const tarnwick::EditLockerViewModel::State& state);

private:
    std::unique_ptr<EditLockerViewModel> m_form;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
