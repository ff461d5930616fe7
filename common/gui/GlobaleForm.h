#pragma once

// The global variable of a form class names the first form of that class while it lives:
// set when the form is created (unless another one holds it), cleared when that form is
// destroyed. A form holds one as a member.
template <class T>
class t_GlobaleForm {
public:
    t_GlobaleForm(T *&variable, T *form) : m_variable(variable), m_form(form)
    {
        if (!m_variable)
            m_variable = form;
    }
    ~t_GlobaleForm()
    {
        if (m_variable == m_form)
            m_variable = nullptr;
    }
    t_GlobaleForm(const t_GlobaleForm &) = delete;
    t_GlobaleForm &operator=(const t_GlobaleForm &) = delete;

private:
    T *&m_variable;
    T *m_form;
};
