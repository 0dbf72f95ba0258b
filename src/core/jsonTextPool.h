#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

// The texts of one JSON value that repeat, as the group or package id of
// many products: each distinct one is converted once and then shared. Keeps
// views of the JSON's strings, so the JSON must outlive the pool.
class JsonTextPool
{
public:
    QString text(const std::string& utf8);

private:
    std::unordered_map<std::string_view, QString> m_texts;
};
