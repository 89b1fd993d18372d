create table hk_normal (id integer, name varchar(20), note varchar(30));
insert into hk_normal values (1, 'one', 'first');
insert into hk_normal values (2, 'two', NULL);
insert into hk_normal values (3, 'three', 'it''s; the "third"');
select id, name, note from hk_normal order by id;
update hk_normal set note = 'changed' where id < 3;
update hk_normal set note = 'none' where id > 100;
delete from hk_normal where id > 100;
select count(*) as n
from hk_normal
where note = 'changed';
select id from hk_normal where id = 1; select name from hk_normal where id = 2; select 3
drop table hk_normal;
