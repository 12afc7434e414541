-- Driven by neovim_test.sh with the README's setup as init.lua: opens two scenario files of the
-- project, then writes to $ORVANE_OUT what a person would check: the filetype, how many servers
-- run and whether both buffers share one, the diagnostics of first.ks, and those diagnostics
-- again after an image was created outside the editor and first.ks was saved.
local root = os.getenv('ORVANE_PROJECT')
local out = io.open(os.getenv('ORVANE_OUT'), 'w')

local function write_diagnostics(buffer)
  local items = vim.diagnostic.get(buffer)
  table.sort(items, function(a, b) return a.lnum < b.lnum end)
  for _, d in ipairs(items) do
    local code = d.user_data and d.user_data.lsp and d.user_data.lsp.code or d.code or ''
    out:write(string.format('%d:%d-%d %s %s %s\n', d.lnum, d.col, d.end_col, d.severity, d.source, code))
  end
end

vim.cmd('edit ' .. vim.fn.fnameescape(root .. '/scenario/second.ks'))
local second = vim.api.nvim_get_current_buf()
vim.cmd('split ' .. vim.fn.fnameescape(root .. '/scenario/first.ks'))
local first = vim.api.nvim_get_current_buf()
out:write('filetype: ' .. vim.bo[first].filetype .. ' ' .. vim.bo[second].filetype .. '\n')

local arrived = vim.wait(20000, function() return #vim.diagnostic.get(first) > 0 end, 20)
local ids = {}
for _, buffer in ipairs({ first, second }) do
  for id in pairs(vim.lsp.buf_get_clients(buffer)) do ids[#ids + 1] = id end
end
out:write(string.format('servers: %d, attached: %d, shared: %s\n', #vim.lsp.get_active_clients(), #ids,
  tostring(#ids == 2 and ids[1] == ids[2])))
if not arrived then
  out:write('no diagnostics\n')
else
  write_diagnostics(first)
end

-- Neovim 0.7 has no file watcher: the image is seen when a .ks file is saved.
vim.fn.mkdir(root .. '/fgimage', 'p')
local image = io.open(root .. '/fgimage/door.png', 'w')
image:write('png')
image:close()
vim.cmd('write')
local seen = vim.wait(20000, function()
  for _, d in ipairs(vim.diagnostic.get(first)) do
    if d.lnum == 6 then return false end
  end
  return true
end, 20)
out:write('after saving: ' .. (seen and 'door.png found' or 'door.png still missing') .. '\n')
write_diagnostics(first)
out:close()
for _, client in ipairs(vim.lsp.get_active_clients()) do client.stop() end
vim.wait(2000, function() return #vim.lsp.get_active_clients() == 0 end, 20)
vim.cmd('qa!')
